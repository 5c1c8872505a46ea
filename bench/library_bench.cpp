// Library load and save against a plain read and write of the same bytes through the
// toolkit's file class, in one process, in the same folder: medians over many rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/file.h>
#include <wx/filefn.h>

#include "library_file.h"
#include "library_sample.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each round's time in microseconds is taken around f alone, and a false return from f ends the
// process with status 1, so every ratio is built only from rounds that all succeeded. nth_element
// moves to index rounds / 2 the value a full sort would put there without sorting the rest; with
// 500 rounds that is the 251st smallest time.
template <class F>
double MedianMicros(int rounds, F&& f)
{
    std::vector<double> times;
    times.reserve(rounds);
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        if (!f()) {
            std::fprintf(stderr, "a round failed\n");
            std::exit(1);
        }
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[rounds / 2];
}

// The buffer is sized to the file's length first, and only a read that returns exactly that many
// bytes counts as a success.
bool PlainRead(const wxString& path, std::vector<uint8_t>& bytes)
{
    wxFile file(path, wxFile::read);
    if (!file.IsOpened()) return false;
    bytes.resize(size_t(file.Length()));
    return file.Read(bytes.data(), bytes.size()) == ssize_t(bytes.size());
}

// Close's result is combined with the write's, so an error reported when the file is closed also
// fails the round.
bool PlainWrite(const wxString& path, const std::vector<uint8_t>& bytes)
{
    wxFile file(path, wxFile::write);
    if (!file.IsOpened()) return false;
    const bool ok = file.Write(bytes.data(), bytes.size()) == bytes.size();
    return file.Close() && ok;
}

}  // namespace

int main()
{
    const int rounds = std::getenv("ROUNDS") ? std::atoi(std::getenv("ROUNDS")) : 500;
    // mkdtemp replaces the trailing XXXXXX in place and creates the directory, so both files sit
    // in one fresh folder on the same file system.
    char tmpl[] = "/tmp/vt7q-bench-library-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const wxString dir = tmpl;
    const wxString library = dir + "/bench.vt7";
    const wxString plain = dir + "/plain.vt7";

    auto set = std::make_unique<LibrarySet>();
    FillSampleLibrarySet(*set);
    const std::vector<uint8_t> image = BuildLibraryImage(*set);
    // SaveLibraryFile is given only a path, so the sample image is read into the process-wide set
    // before the first save; the plain file gets the same image bytes, making both files the same
    // size.
    ReadLibraryImage(image.data(), image.size(), ProcessWideSet());
    if (!SaveLibraryFile(library) || !PlainWrite(plain, image)) return 1;

    LibraryLayout layout;
    std::vector<uint8_t> bytes;
    // The four measures run one after another with a median each; the load reuses one layout and
    // the plain read one buffer across all rounds.
    const double load = MedianMicros(rounds, [&] { return LoadLibraryFile(library, &layout); });
    const double read = MedianMicros(rounds, [&] { return PlainRead(plain, bytes); });
    const double save = MedianMicros(rounds, [&] { return SaveLibraryFile(library); });
    const double write = MedianMicros(rounds, [&] { return PlainWrite(plain, image); });

    // The files go before the folder, since the folder is removed only when empty.
    wxRemoveFile(library);
    wxRemoveFile(plain);
    wxRmdir(dir);
    std::printf("library file of %zu bytes, %d rounds, medians\n", image.size(), rounds);
    std::printf("load (read, parse, commit):  %8.1f us   plain read:  %8.1f us   ratio %.2f (target <= 2)\n", load,
                read, load / read);
    std::printf("save (image, safe write):    %8.1f us   plain write: %8.1f us   ratio %.2f (target <= 2)\n", save,
                write, save / write);
    return 0;
}
