// Builds the preset file from its text sources, and the chunk files the tests use.
//
//   mkpreset -o qnflib.xvt presets/*.txt
//   mkpreset --fixtures DIR
//
// Source format, one parameter a line, '#' starts a comment:
//   library: <name>
//   <long name> | <LCD name> | <message hex> | <chan pos> | <checksum pos> | <value pos> | <min> | <max>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// These caps are the ones ReadSource enforces on each source line; kMessageMax counts message
// bytes, so the hexadecimal text may be up to twice as long, 42 characters.
const size_t kLibraryNameMax = 33;  // the preset combo shows no more
const size_t kLongNameMax = 127;
const size_t kShortNameMax = 16;
const size_t kMessageMax = 21;

// ---------------------------------------------------------------------------
// Chunks
// ---------------------------------------------------------------------------

std::string Dword(uint32_t v)
{
    // Packs the value least significant byte first, so 0x0102 becomes the bytes 02 01 00 00.
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = char((v >> (8 * i)) & 0xFF);
    return s;
}

std::string Chunk(const std::string& id, const std::string& data)
{
    // The size field counts only the data and never the pad byte added for an odd size, so
    // Chunk("JUNK", "abc") is "JUNK", 03 00 00 00, "abc", 00, twelve bytes in all.
    std::string out = id + Dword(uint32_t(data.size())) + data;
    if (data.size() & 1) out += '\0';
    return out;
}

// Each int is cut to one char; the values passed in are at most 255, because Number rejects
// anything larger.
std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s += char(b);
    return s;
}

// chan, checksum, value, min, max
std::string Pos(int chan, int checksum, int value, int min, int max)
{
    // Five bytes in this order make up the POS chunk.
    return Bytes({chan, checksum, value, min, max});
}

std::string Ctrl(const std::string& body) { return Chunk("CTRL", body); }

std::string Param(const std::string& long_name, const std::string& short_name, const std::string& hex,
                  const std::string& pos)
{
    // The sub-chunks always go in the order LGNM, SHNM, MSG, POS. The MSG chunk holds the
    // hexadecimal text itself, not the decoded bytes.
    return Ctrl(Chunk("LGNM", long_name) + Chunk("SHNM", short_name) + Chunk("MSG ", hex) + Chunk("POS ", pos));
}

std::string Library(const std::string& name, const std::string& params)
{
    // NAME is written before the parameters; the fixtures build LIBR chunks directly when they
    // need any other order.
    return Chunk("LIBR", Chunk("NAME", name) + params);
}

bool WriteFile(const std::string& path, const std::string& data)
{
    // The output is written to a temporary file and renamed only after a good write, so a failed
    // run leaves any earlier output in place.
    const std::string tmp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(data.data(), std::streamsize(data.size()));
        if (!out.good()) {
            std::cerr << "mkpreset: cannot write " << tmp << "\n";
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::cerr << "mkpreset: cannot rename " << tmp << " to " << path << "\n";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Library sources
// ---------------------------------------------------------------------------

std::string Trim(const std::string& s)
{
    // Removing carriage returns lets files with CRLF line ends parse the same as LF files.
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::vector<std::string> Split(const std::string& line)
{
    // With getline, a trailing '|' yields no empty last field, so "a|b|" gives two fields and the
    // last of the eight can never be empty.
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string f;
    while (std::getline(in, f, '|')) fields.push_back(Trim(f));
    return fields;
}

bool Printable(const std::string& s)
{
    for (char c : s)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// Holds the file name and current line for messages. failed is only ever set, so one fault marks
// the whole file.
struct Source {
    std::string file;
    int line = 0;
    bool failed = false;

    void Fail(const std::string& what)
    {
        std::cerr << file << ":" << line << ": " << what << "\n";
        failed = true;
    }
};

// Allowing at most three digits keeps atoi from overflowing. "007" gives 7; "256" fails the max
// test and "1000" fails the length test.
bool Number(const std::string& s, int max, int& out)
{
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 3) return false;
    out = std::atoi(s.c_str());
    return out <= max;
}

// Checks the message as a MIDI byte stream and the positions against it.
std::string CheckMessage(const std::vector<int>& msg, int chan, int checksum, int value, int min, int max)
{
    // Positions are 1-based and 0 means none. For "B00100", msg is {B0, 01, 00} and n is 3; chan 1
    // points to B0, inside 80..EF, and value 3 points to 00, a data byte.
    const int n = int(msg.size());
    if (n == 0 || msg[0] < 0x80) return "the message must start with a status byte";
    if (msg[0] == 0xF0) {
        if (msg[n - 1] != 0xF7) return "a SysEx message must end with F7";
        for (int i = 1; i < n - 1; ++i)
            if (msg[i] >= 0x80) return "SysEx data bytes must be below 80";
    }
    // The checksum position is checked only against the message length.
    if (chan > n || checksum > n || value > n) return "a position lies past the message";
    if (chan && (msg[chan - 1] < 0x80 || msg[chan - 1] > 0xEF)) return "the channel position must point to a channel status byte";
    if (value && msg[value - 1] >= 0x80) return "the value position must point to a data byte";
    // Number accepts min and max up to 255, but this check narrows the range to 127.
    if (min > max || max > 127) return "the range must be min <= max <= 127";
    return "";
}

// Appends the libraries of one source file; reports every fault.
void ReadSource(const std::string& path, std::string& image, std::set<std::string>& library_names, bool& ok)
{
    std::ifstream in(path);
    Source src;
    src.file = path;
    if (!in) {
        src.Fail("cannot open");
        ok = false;
        return;
    }
    std::string name, params, text;
    std::set<std::string> long_names;
    int count = 0;
    // A finished library is appended even after faults, because the caller discards the image when
    // ok is false.
    auto finish = [&]() {
        if (name.empty()) return;
        if (count == 0) src.Fail("library \"" + name + "\" has no parameters");
        image += Library(name, params);
    };
    while (std::getline(in, text)) {
        ++src.line;
        // '#' is cut before any parsing, so it can never appear in a name or a message.
        text = Trim(text.substr(0, text.find('#')));
        if (text.empty()) continue;
        // The prefix is case-sensitive and must open the trimmed line.
        if (text.compare(0, 8, "library:") == 0) {
            finish();
            name = Trim(text.substr(8));
            params.clear();
            long_names.clear();
            count = 0;
            // A "library:" line with an empty name leaves name empty, so every parameter after it
            // is reported as coming before the first library.
            if (name.empty() || name.size() > kLibraryNameMax || !Printable(name))
                src.Fail("library name must be 1 to 33 printable characters");
            // library_names is shared across all source files, so a duplicate in another file is
            // caught. long_names is reset for each library, so one parameter name may appear in
            // several libraries.
            if (!library_names.insert(name).second) src.Fail("library \"" + name + "\" defined twice");
            continue;
        }
        if (name.empty()) {
            src.Fail("parameter before the first \"library:\" line");
            continue;
        }
        const std::vector<std::string> f = Split(text);
        if (f.size() != 8) {
            src.Fail("expected 8 fields separated by '|'");
            continue;
        }
        const std::string& long_name = f[0];
        const std::string& short_name = f[1];
        if (long_name.empty() || long_name.size() > kLongNameMax || !Printable(long_name))
            src.Fail("long name must be 1 to 127 printable characters");
        if (short_name.empty() || short_name.size() > kShortNameMax || !Printable(short_name))
            src.Fail("LCD name must be 1 to 16 printable characters");
        if (!long_names.insert(long_name).second) src.Fail("parameter \"" + long_name + "\" defined twice");

        std::string hex;
        for (char c : f[2])
            if (c != ' ') hex += c;
        std::vector<int> msg;
        // An empty message passes this test; CheckMessage then rejects it because n is 0.
        if (hex.size() % 2 || hex.size() > 2 * kMessageMax ||
            hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) {
            src.Fail("message must be 1 to 21 bytes of upper-case hexadecimal");
            continue;
        }
        // The earlier check leaves only two upper-case hex digits here, so stoi cannot throw.
        for (size_t i = 0; i < hex.size(); i += 2) msg.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));

        int v[5];
        bool numbers = true;
        // Number runs before the &&, so every field is parsed even after an earlier one fails.
        for (int i = 0; i < 5; ++i) numbers = Number(f[3 + i], 255, v[i]) && numbers;
        if (!numbers) {
            src.Fail("positions and range must be numbers 0 to 255");
            continue;
        }
        const std::string fault = CheckMessage(msg, v[0], v[1], v[2], v[3], v[4]);
        if (!fault.empty()) src.Fail(fault);
        // A parameter with message faults is still appended and counted, so its library does not
        // also get the "no parameters" report.
        params += Param(long_name, short_name, hex, Pos(v[0], v[1], v[2], v[3], v[4]));
        ++count;
    }
    // Closes the last library, which no later "library:" line ends.
    finish();
    if (src.failed) ok = false;
}

int BuildLibrary(const std::string& out, const std::vector<std::string>& sources)
{
    std::string image;
    std::set<std::string> names;
    bool ok = true;
    // Every source is read even after a failure, so all faults in all files are reported. The
    // libraries are joined in argument order.
    for (const std::string& s : sources) ReadSource(s, image, names, ok);
    if (!ok) return 1;
    // This happens when the sources contain no "library:" line at all.
    if (names.empty()) {
        std::cerr << "mkpreset: no library in the sources\n";
        return 1;
    }
    return WriteFile(out, image) ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Test fixtures
// ---------------------------------------------------------------------------

const std::string kCc1 = "B00100";
// Shared by most fixture parameters: channel at byte 1, no checksum, value at byte 3, range 0 to
// 127.
const std::string kPosCc = Pos(1, 0, 3, 0, 127);

// Builds a CTRL chunk with any body after the long name, for sub-chunks that are missing or out of
// order.
std::string Named(const std::string& long_name, const std::string& body)
{
    return Ctrl(Chunk("LGNM", long_name) + body);
}

// Foreign and odd-sized chunks at each level, a stray parameter after a
// library, a library nested in a form chunk, a library named after its first
// parameter, lower-case and odd-length hexadecimal.
std::string ExampleFixture()
{
    return Chunk("JUNK", "abc") +
           Library("Alpha",
                   Param("Volume", "Volume", "B00700", Pos(1, 0, 3, 0, 127)) +
                       Named("Odd sizes", Chunk("XTRA", "z") + Chunk("SHNM", "Odd LCD") + Chunk("JUNK", "") +
                                              Chunk("MSG ", "C0011") + Chunk("XTRA", "yy") +
                                              Chunk("POS ", Pos(0, 0, 2, 5, 100))) +
                       Param("Lower case", "lower", "b00B7f", Pos(1, 2, 0, 0, 127))) +
           Param("Stray", "Stray", kCc1, kPosCc) +
           Chunk("LIST", "INFO" + Library("Hidden", Param("Hidden param", "Hidden", kCc1, kPosCc))) +
           Chunk("LIBR", Param("Before name", "Before", kCc1, kPosCc) + Chunk("NAME", "Beta") +
                             Param("After name", "After", "90407F", Pos(1, 0, 3, 1, 126)));
}

std::string Hex21()
{
    // F0, then the data bytes 01 to 13, then F7 make 21 bytes, which is 42 characters and exactly
    // kMessageMax. Since i stays at most 19, i >> 4 is only ever 0 or 1.
    std::string s = "F0";
    for (int i = 1; i <= 19; ++i) {
        static const char* d = "0123456789ABCDEF";
        s += d[i >> 4];
        s += d[i & 15];
    }
    return s + "F7";
}

// Each size limit at and past it, each missing or misplaced sub-chunk.
std::string LimitsFixture()
{
    // These ready-made sub-chunks are reused to leave one out or reorder them.
    const std::string lcd = Chunk("SHNM", "LCD");
    const std::string msg = Chunk("MSG ", kCc1);
    const std::string pos = Chunk("POS ", kPosCc);
    return Library(std::string(127, 'N'), Param(std::string(127, 'L'), "Long names", kCc1, kPosCc)) +
           Library("Caps",
                   Param("Short 16", "Sixteen chars 16", kCc1, kPosCc) +
                       Param("Short 17", "Seventeen chars17", kCc1, kPosCc) +
                       Param("Msg 42", "Msg 42", Hex21(), Pos(0, 2, 4, 0, 127)) +
                       Param("Msg 43", "Msg 43", Hex21() + "0", kPosCc) +
                       Param("Msg 0", "Msg 0", "", Pos(0, 0, 0, 0, 0)) +
                       Named("No SHNM", msg + pos) + Named("No MSG", lcd + pos) + Named("No POS", lcd + msg) +
                       Param("POS 4", "POS 4", kCc1, Bytes({1, 0, 3, 0})) +
                       Param("POS 6", "POS 6", kCc1, kPosCc + Bytes({0})) +
                       Named("POS before MSG", lcd + pos + msg) + Named("SHNM after MSG", msg + lcd + pos)) +
           Library("Param names", Param(std::string(127, 'P'), "P127", kCc1, kPosCc) +
                                      Param(std::string(128, 'Q'), "Q128", kCc1, kPosCc) +
                                      Param("After", "After", kCc1, kPosCc)) +
           Library("No param name", Ctrl(lcd + msg + pos) + Param("Later", "Later", kCc1, kPosCc));
}

std::string NoNameFixture()
{
    // The middle LIBR chunk has no NAME chunk between two named libraries.
    return Library("First", Param("P", "P", kCc1, kPosCc)) + Chunk("LIBR", Param("P", "P", kCc1, kPosCc)) +
           Library("Third", Param("P", "P", kCc1, kPosCc));
}

std::string BigNameFixture()
{
    // The middle name is 128 characters, one past the 127 used in LimitsFixture.
    return Library("First", Param("P", "P", kCc1, kPosCc)) +
           Library(std::string(128, 'B'), Param("P", "P", kCc1, kPosCc)) +
           Library("Third", Param("P", "P", kCc1, kPosCc));
}

// 600 libraries; the first holds 1100 parameters.
std::string ManyFixture()
{
    std::string image;
    // The longest text written here, such as "Lib 599" or "P 1099", is far below 32 characters.
    char name[32];
    for (int lib = 0; lib < 600; ++lib) {
        std::string params;
        for (int p = 0; p < (lib == 0 ? 1100 : 1); ++p) {
            std::snprintf(name, sizeof name, "P %04d", p);
            params += Param(name, name, kCc1, kPosCc);
        }
        std::snprintf(name, sizeof name, "Lib %03d", lib);
        image += Library(name, params);
    }
    return image;
}

int BuildFixtures(const std::string& dir)
{
    // All fixtures are built before any is written. Writing stops at the first file that fails.
    const struct {
        const char* name;
        std::string data;
    } fixtures[] = {
        {"example.xvt", ExampleFixture()}, {"limits.xvt", LimitsFixture()}, {"noname.xvt", NoNameFixture()},
        {"bigname.xvt", BigNameFixture()}, {"many.xvt", ManyFixture()},
    };
    for (const auto& f : fixtures)
        if (!WriteFile(dir + "/" + f.name, f.data)) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--fixtures") return BuildFixtures(args[1]);
    // "-o" needs an output and at least one source, so "-o OUT" alone gets the usage message.
    if (args.size() >= 3 && args[0] == "-o")
        return BuildLibrary(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    std::cerr << "usage: mkpreset -o OUT SOURCE...\n       mkpreset --fixtures DIR\n";
    return 2;
}
