#include "library_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wxcrt.h>

namespace {

const uint8_t kOperatingModeBits = 0x18;
const unsigned kOperatingModeShift = 3;
const int kMaxLinkDepth = 40;
const int kTempAttempts = 32;
const size_t kDefaultNameMax = 255;
static_assert(sizeof(LIBRARY_HEADER_TEXT) == LIBRARY_HEADER_LEN + 1, "header text");
static_assert(sizeof(LIBRARY_SOFTWARE_VERSION) == LIBRARY_VERSION_LEN + 1, "version string");

// Bytes taken one block after the other from an image that may end early.
class ImageCursor {
public:
    ImageCursor(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    // Copies what the image still holds of the next n bytes; returns how many.
    size_t Take(uint8_t* dst, size_t n)
    {
        if (m_size - m_pos >= n) {  // the usual case: a whole block, a fixed-size copy
            std::memcpy(dst, m_data + m_pos, n);
            m_pos += n;
            return n;
        }
        const size_t k = m_size - m_pos;
        if (k) std::memcpy(dst, m_data + m_pos, k);
        m_pos += k;
        return k;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

LibraryLayout DetectLayout(const uint8_t* data, size_t size, size_t* start)
{
    if (size < LIBRARY_HEADER_LEN || std::memcmp(data, LIBRARY_HEADER_TEXT, LIBRARY_HEADER_LEN) != 0) {
        *start = 0;
        return LIBRARY_LAYOUT_BEFORE_14;
    }
    *start = std::min<size_t>(LIBRARY_OFFSET_TRANSPORT, size);
    const uint8_t* version = data + LIBRARY_HEADER_LEN;
    const size_t held = size - LIBRARY_HEADER_LEN;
    if (held >= 3 && version[0] == '1' && version[2] == '4') return LIBRARY_LAYOUT_V14;
    return LIBRARY_LAYOUT_CURRENT;
}

void ReadCommonBlock(ImageCursor& in, LibraryLayout layout, const LibrarySetRef& set)
{
    uint8_t* common = set.common;
    switch (layout) {
    case LIBRARY_LAYOUT_CURRENT:
        in.Take(common, COMMON_PARAMS_LEN);
        return;
    case LIBRARY_LAYOUT_V14:
        in.Take(common, COMMON_PARAM_INT_SYNC);
        break;
    case LIBRARY_LAYOUT_BEFORE_14:
        in.Take(common, COMMON_PARAM_OPERATING_MODE);
        common[COMMON_PARAM_OPERATING_MODE] =
            uint8_t((common[COMMON_PARAM_MODES] & kOperatingModeBits) >> kOperatingModeShift);
        common[COMMON_PARAM_MODES] = uint8_t(common[COMMON_PARAM_MODES] & ~kOperatingModeBits);
        break;
    }
    common[COMMON_PARAM_INT_SYNC] = 0;
    common[COMMON_PARAM_INT_SYNC + 1] = 0;
    in.Take(common + COMMON_PARAM_USER_CURVE_1_LOW, COMMON_PARAMS_LEN - COMMON_PARAM_USER_CURVE_1_LOW);
    UpdateIndividualHookFromOldGlobal(set.controls, common[COMMON_PARAM_AUTOMATION]);
}

void ReadCurve(ImageCursor& in, uint8_t* curve)
{
    uint8_t held[USER_CURVE_LEN];
    if (in.Take(held, USER_CURVE_LEN) == USER_CURVE_LEN)
        std::memcpy(curve, held, USER_CURVE_LEN);
    else
        std::memset(curve, 0, USER_CURVE_LEN);
}

// The file a path names, through any symbolic links.
wxString FollowLinks(const wxString& path)
{
    wxFileName name(path);
    for (int i = 0; i < kMaxLinkDepth && wxFileName::Exists(name.GetFullPath(), wxFILE_EXISTS_SYMLINK |
                                                                                  wxFILE_EXISTS_NO_FOLLOW);
         ++i)
        name = name.ResolveLink();
    return name.GetFullPath();
}

bool WriteAll(wxFile& file, const std::vector<uint8_t>& bytes)
{
    const uint8_t* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const size_t n = file.Write(p, left);
        if (n == 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

// Closes a written file; false when the close reports an error, as a full quota or a
// network file system may do only there.
bool FinishWrite(wxFile& file) { return SafeWriteClose(file.Detach()) == 0; }

bool WriteInPlace(const wxString& target, const std::vector<uint8_t>& bytes)
{
    wxFile file;
    if (!file.Open(target, wxFile::write)) return false;
    const bool written = WriteAll(file, bytes);
    return FinishWrite(file) && written;
}

// A target that is no regular file (a FIFO, a device) is opened without waiting, so a
// FIFO nobody reads is refused at once; once open, the writes wait as usual.
bool WriteToSpecialFile(const wxString& target, const std::vector<uint8_t>& bytes)
{
    const int fd = ::open(target.fn_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    wxFile file(fd);
    const int flags = fcntl(fd, F_GETFL);
    const bool written = flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && WriteAll(file, bytes);
    return FinishWrite(file) && written;
}

enum TempResult { TEMP_MADE, TEMP_FOLDER_CLOSED, TEMP_FAILED };

size_t EncodedLength(const wxString& name) { return name.fn_str().length(); }

// The longest name a file in the folder of path may have, in bytes.
size_t NameLimit(const wxFileName& path)
{
    const wxString folder = path.GetPath().empty() ? wxString(".") : path.GetPath();
    const long limit = pathconf(folder.fn_str(), _PC_NAME_MAX);
    return limit > 0 ? size_t(limit) : kDefaultNameMax;
}

// A new file beside the target, created exclusively with the default permissions. Its
// name is the target's cut as far as the folder's name limit needs.
TempResult CreateTempBeside(const wxString& target, wxFile& file, wxString* tempPath)
{
    static unsigned counter = 0;
    wxFileName name(target);
    const size_t limit = NameLimit(name);
    wxString base = "." + name.GetFullName();
    for (int i = 0; i < kTempAttempts; ++i) {
        const wxString suffix = wxString::Format(".%lu.%u.tmp", wxGetProcessId(), counter++);
        while (base.length() > 1 && EncodedLength(base + suffix) > limit) base.RemoveLast();
        name.SetFullName(base + suffix);
        const wxString candidate = name.GetFullPath();
        if (file.Create(candidate, false, wxS_DEFAULT)) {
            *tempPath = candidate;
            return TEMP_MADE;
        }
        const int error = file.GetLastError();
        if (error == EACCES || error == EPERM) return TEMP_FOLDER_CLOSED;
        if (error != EEXIST) return TEMP_FAILED;
    }
    return TEMP_FAILED;
}

}  // namespace

LibrarySetRef RefTo(LibrarySet& set)
{
    return {set.transport, set.controls, set.lcd, set.groupNames, set.common, set.curve1, set.curve2};
}

LibrarySetRef ProcessWideSet()
{
    return {mytransport, mycontrol, mylcdstring, mygroupnames, common_params, user_curve_1, user_curve_2};
}

void WriteNameField(uint8_t* field, const wxString& name, unsigned len)
{
    // The converter ends with a zero byte after len characters: it stays out of the field.
    uint8_t buffer[LIBRARY_LCD_FIELD_LEN + 1] = {};
    len = std::min<unsigned>(len, LIBRARY_LCD_FIELD_LEN);
    TextToBytes(buffer, name, len);
    std::memcpy(field, buffer, len);
}

// As BytesToText, one character per byte up to the first zero, but into the existing
// string, so that reading a library over a set reuses its storage.
void AssignNameField(wxString& name, const uint8_t* field, unsigned len)
{
    wchar_t chars[LIBRARY_LCD_FIELD_LEN];
    len = std::min<unsigned>(len, LIBRARY_LCD_FIELD_LEN);
    unsigned n = 0;
    while (n < len && field[n] != 0) {
        chars[n] = wchar_t(field[n]);
        ++n;
    }
    name.assign(chars, n);
}

wxString ReadNameField(const uint8_t* field, unsigned len)
{
    wxString name;
    AssignNameField(name, field, len);
    return name;
}

std::vector<uint8_t> BuildLibraryImage(const LibrarySetRef& set)
{
    std::vector<uint8_t> image(LIBRARY_FILE_SIZE, 0);
    uint8_t* p = image.data();
    std::memcpy(p, LIBRARY_HEADER_TEXT, LIBRARY_HEADER_LEN);
    std::memcpy(p + LIBRARY_HEADER_LEN, LIBRARY_SOFTWARE_VERSION, LIBRARY_VERSION_LEN);
    p += LIBRARY_OFFSET_TRANSPORT;
    std::memcpy(p, set.transport, NB_TRANSPORT * sizeof(All_Params));
    p += NB_TRANSPORT * sizeof(All_Params);
    for (int g = 0; g < NB_GROUPS; ++g) {
        for (int s = SLOT_RIBBON; s < NB_CONTROLS; ++s) {
            std::memcpy(p, set.controls[g][s].bytes(), sizeof(All_Params));
            p += sizeof(All_Params);
            WriteNameField(p, set.lcd[g][s], LIBRARY_LCD_FIELD_LEN);
            p += LIBRARY_LCD_FIELD_LEN;
        }
    }
    for (int g = 0; g < NB_GROUPS; ++g) {
        WriteNameField(p, set.groupNames[g], LIBRARY_GROUP_FIELD_LEN);
        p += LIBRARY_GROUP_FIELD_LEN;
    }
    std::memcpy(p, set.common, COMMON_PARAMS_LEN);
    p += COMMON_PARAMS_LEN;
    std::memcpy(p, set.curve1, USER_CURVE_LEN);
    p += USER_CURVE_LEN;
    std::memcpy(p, set.curve2, USER_CURVE_LEN);
    return image;
}

std::vector<uint8_t> BuildLibraryImage(const LibrarySet& set)
{
    // The builder only reads through the reference.
    return BuildLibraryImage(RefTo(const_cast<LibrarySet&>(set)));
}

LibraryLayout ReadLibraryImage(const uint8_t* data, size_t size, const LibrarySetRef& set)
{
    size_t start = 0;
    const LibraryLayout layout = DetectLayout(data, size, &start);
    ImageCursor in(data + start, size - start);
    for (int t = 0; t < NB_TRANSPORT; ++t) in.Take(set.transport[t].bytes(), sizeof(All_Params));
    for (int g = 0; g < NB_GROUPS; ++g) {
        for (int s = SLOT_RIBBON; s < NB_CONTROLS; ++s) {
            in.Take(set.controls[g][s].bytes(), sizeof(All_Params));
            uint8_t field[LIBRARY_LCD_FIELD_LEN];
            const size_t held = in.Take(field, LIBRARY_LCD_FIELD_LEN);
            if (held > 0) AssignNameField(set.lcd[g][s], field, unsigned(held));
        }
    }
    for (int g = 0; g < NB_GROUPS; ++g) {
        uint8_t field[LIBRARY_GROUP_FIELD_LEN];
        if (in.Take(field, LIBRARY_GROUP_FIELD_LEN) == LIBRARY_GROUP_FIELD_LEN)
            AssignNameField(set.groupNames[g], field, LIBRARY_GROUP_FIELD_LEN);
        else
            set.groupNames[g] = wxString::Format("   Group %02d   ", g);
    }
    ReadCommonBlock(in, layout, set);
    ReadCurve(in, set.curve1);
    ReadCurve(in, set.curve2);
    return layout;
}

bool LoadLibraryFile(const wxString& path, LibraryLayout* layout)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileHead(path, LIBRARY_FILE_SIZE, bytes)) return false;
    *layout = ReadLibraryImage(bytes.data(), bytes.size(), ProcessWideSet());
    return true;
}

bool SaveLibraryFile(const wxString& path) { return SafeWriteFile(path, BuildLibraryImage(ProcessWideSet())); }

void UpdateIndividualHookFromOldGlobal(All_Params (*controls)[NB_CONTROLS], uint8_t automation)
{
    const uint8_t hook = (automation & CP_ANALOG_HOOK) ? 1 : 0;
    for (int g = 0; g < NB_GROUPS; ++g) {
        for (int s = SLOT_RIBBON; s <= SLOT_CROSSFADER_R; ++s) {
            // The bit would turn an undefined record into a defined one of length 0.
            if (CheckMidiStruct(&controls[g][s], uint8_t(s)) == PARAM_NOT_DEFINED) continue;
            controls[g][s].set_switch_mode(hook);
        }
    }
}

bool ReadFileHead(const wxString& path, size_t maxBytes, std::vector<uint8_t>& bytes)
{
    wxLogNull quiet;
    wxFile file;
    if (!file.Open(path, wxFile::read)) return false;
    bytes.resize(maxBytes);
    size_t total = 0;
    while (total < maxBytes) {
        const ssize_t n = file.Read(bytes.data() + total, maxBytes - total);
        if (n == wxInvalidOffset) return false;
        if (n == 0) break;
        total += size_t(n);
    }
    bytes.resize(total);
    return true;
}

int (*SafeWriteClose)(int fd) = ::close;

bool SafeWriteFile(const wxString& path, const std::vector<uint8_t>& bytes)
{
    wxLogNull quiet;
    const wxString target = FollowLinks(path);
    wxStructStat st;
    const bool exists = wxStat(target, &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return false;
    // A FIFO or a device takes the bytes where it is: nothing to replace.
    if (exists && !S_ISREG(st.st_mode)) return WriteToSpecialFile(target, bytes);
    if (exists && !wxFileName::IsFileWritable(target)) return false;

    wxFile temp;
    wxString tempPath;
    switch (CreateTempBeside(target, temp, &tempPath)) {
    case TEMP_MADE: break;
    // The folder takes no new file: the file itself may still be written.
    case TEMP_FOLDER_CLOSED: return exists && WriteInPlace(target, bytes);
    case TEMP_FAILED: return false;  // a full disk, a missing folder: the old file stays
    }
    bool ok = WriteAll(temp, bytes);
    ok = FinishWrite(temp) && ok;
    if (ok && exists) ok = wxChmod(tempPath, st.st_mode & 07777) == 0;
    if (ok) ok = wxRename(tempPath, target) == 0;
    if (!ok) wxRemoveFile(tempPath);
    return ok;
}
