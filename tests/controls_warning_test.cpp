// The group-range warning dialog.
