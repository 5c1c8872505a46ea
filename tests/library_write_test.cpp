// Replacing a file safely and reading one back: failures leave the old file as it was.
// Write failures come from a child process with a file-size limit, not from permissions.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "hex.h"
#include "assignment_summary.h"
#include "library_file.h"
#include "write_faults.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each byte is seed + 31*i + (i >> 8), kept to 8 bits. Because 31*256 wraps to 0, the (i >> 8)
// term stops the pattern repeating every 256 bytes. With seed 0x11, byte 1 is 0x30 and byte 256 is
// 0x12. A shifted or repeated block therefore no longer compares equal. The value depends only on
// i and the seed, so a shorter pattern is a prefix of a longer one.
Bytes Pattern(size_t n, uint8_t seed)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(seed + i * 31 + (i >> 8));
    return b;
}

Bytes Slurp(const std::string& path)
{
    // A missing or unreadable file gives an empty vector, because the failed stream yields no
    // characters.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const std::string& path, const Bytes& bytes)
{
    // Creates or truncates the file and writes the bytes raw, with no newline translation.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Names in the folder other than "." and "..". A folder that cannot be opened gives an empty set.
// The tests compare this set to prove that no temporary file was left behind.
std::set<std::string> Entries(const std::string& dir)
{
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") names.insert(n);
        }
        closedir(d);
    }
    return names;
}

mode_t Mode(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    // Masks off the file-type bits and keeps the permission, setuid, setgid and sticky bits, so
    // results compare directly with values like 0640.
    return st.st_mode & 07777;
}

struct ChildLimits {
    // RLIM_INFINITY means the child applies no limit at all.
    rlim_t fileSize = RLIM_INFINITY;
    bool unprivileged = false;  // as root: run as nobody, so permission bits count
};

// Runs fn in a child process: 0 when it returned true, 1 when false.
int InChild(const std::function<bool()>& fn, ChildLimits limits = {})
{
    // The code under test runs in the forked child, so limits, identity changes and swapped hooks
    // never reach the test process. The result is 0 or 1 from fn, 3 when the child's setup failed,
    // and -1 when fork or wait fails or the child was killed by a signal.
    const pid_t pid = fork();
    if (pid == 0) {
        if (limits.fileSize != RLIM_INFINITY) {
            // Soft and hard limits are equal, so the child cannot raise the limit back.
            const rlimit r{limits.fileSize, limits.fileSize};
            if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(3);
            // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing
            // the child. Without this, InChild would return -1 rather than the 1 the tests expect.
            signal(SIGXFSZ, SIG_IGN);
        }
        // The group is changed before the user, because once the uid is dropped the process may no
        // longer change its gid. A non-root run skips this step and keeps its own identity.
        if (limits.unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        // _exit leaves without running the parent's copied exit handlers or test framework
        // teardown in the child.
        _exit(fn() ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal, such as the alarm in one test, counts as -1. It never counts as a
    // clean 0 or 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SafeWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing X's in place and creates the folder with mode 0700.
        char tmpl[] = "/tmp/vt7q-libwrite-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        // Opened up so that the unprivileged child can create and rename files here.
        chmod(m_dir.c_str(), 0777);
    }
    void TearDown() override
    {
        // Restores the close hook in this process, so a replaced close cannot carry over into the
        // next test.
        SafeWriteClose = ::close;
        // Tests that made the folder read-only would otherwise stop the removal below.
        chmod(m_dir.c_str(), 0777);
        const std::string cmd = "rm -rf '" + m_dir + "'";
        EXPECT_EQ(system(cmd.c_str()), 0);
    }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    std::string m_dir;
};

// Both patterns are LIBRARY_FILE_SIZE bytes long. They differ by 0x66 at every position, so any
// byte left from the old file shows up.
const Bytes kOld = Pattern(LIBRARY_FILE_SIZE, 0x11);
const Bytes kNew = Pattern(LIBRARY_FILE_SIZE, 0x77);

TEST_F(SafeWrite, FileSizeLimitFailsCleanlyAndAHigherLimitSucceeds)
{
    const struct {
        rlim_t limit;
        bool written;
        const char* quirk;
    } rows[] = {
        {1000, false, "limit below the file size: failure reported, old file intact, no temporary left"},
        {1 << 20, true, "limit above it: the same child writes the file"},
    };
    // Each row starts again from the old file, so the second row does not depend on the first.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.quirk);
        const std::string lib = Path("lib.vt7");
        Put(lib, kOld);
        ChildLimits limits;
        limits.fileSize = row.limit;
        // The expected exit code is 0 when the write must succeed and 1 when SafeWriteFile must
        // report failure.
        EXPECT_EQ(InChild([&] { return SafeWriteFile(lib, kNew); }, limits), row.written ? 0 : 1);
        const Bytes now = Slurp(lib);
        // On failure, only the first 16 bytes are printed as hex.
        EXPECT_TRUE(now == (row.written ? kNew : kOld)) << vt7q_test::Hex(now.data(), std::min<size_t>(16, now.size()));
        // Only the target remains, so a failed write also removed its temporary.
        EXPECT_EQ(Entries(m_dir), std::set<std::string>{"lib.vt7"});
    }
}

TEST_F(SafeWrite, TheSummaryExportIsWrittenWholeOrNotAtAll)
{
    // A fixed list of 62 labels, so the expected text can be rebuilt exactly in the parent.
    const std::vector<wxString> labels(62, "Knob");
    const struct {
        rlim_t limit;
        bool existing;
        bool written;
        const char* quirk;
    } rows[] = {
        {4096, true, false, "limit below the summary's size: the old file stays byte-identical"},
        {4096, false, false, "limit below the summary's size: no file is created"},
        {1 << 20, true, true, "limit above it: the same child writes the summary"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.quirk);
        const std::string txt = Path("summary.txt");
        // Removed first so that a row without an existing file really starts with none.
        std::remove(txt.c_str());
        if (row.existing) Put(txt, kOld);
        ChildLimits limits;
        limits.fileSize = row.limit;
        EXPECT_EQ(InChild([&] { return WriteAssignmentSummary(txt, "", "2026-12-16", labels); }, limits),
                  row.written ? 0 : 1);
        const Bytes now = Slurp(txt);
        if (row.written) {
            // Builds the same summary from the same arguments in the test process. The comparison
            // therefore holds only while the output is deterministic.
            const std::string text = BuildAssignmentSummary("", "2026-12-16", labels);
            EXPECT_EQ(std::string(now.begin(), now.end()), text);
        } else if (row.existing) {
            EXPECT_TRUE(now == kOld);
        }
        // With no old file and a failed write, the folder must be completely empty.
        EXPECT_EQ(Entries(m_dir), row.existing || row.written ? std::set<std::string>{"summary.txt"}
                                                              : std::set<std::string>{});
    }
}

TEST_F(SafeWrite, KeepsPermissionBitsAndGivesNewFilesTheDefault)
{
    const std::string lib = Path("kept.vt7");
    Put(lib, kOld);
    // A mode that differs from the umask default, so the check shows the bits were copied rather
    // than recreated.
    chmod(lib.c_str(), 0640);
    ASSERT_TRUE(SafeWriteFile(lib, kNew));
    EXPECT_TRUE(Slurp(lib) == kNew);
    EXPECT_EQ(Mode(lib), 0640u);

    // umask can only be read by setting it, so the old mask is put back straight away. With a mask
    // of 022, a new file is expected at 0644.
    const mode_t mask = umask(022);
    umask(mask);
    const std::string fresh = Path("fresh.vt7");
    ASSERT_TRUE(SafeWriteFile(fresh, kNew));
    EXPECT_EQ(Mode(fresh), 0666u & ~mask) << "as a plain open would create it";
    EXPECT_EQ(Entries(m_dir), (std::set<std::string>{"kept.vt7", "fresh.vt7"}));
}

TEST_F(SafeWrite, FollowsSymbolicLinksAndKeepsThem)
{
    Put(Path("real.vt7"), kOld);
    // link2 points through link (absolute path) to real (relative path), so the write has to
    // resolve a chain of two links.
    ASSERT_EQ(symlink("real.vt7", Path("link.vt7").c_str()), 0);
    ASSERT_EQ(symlink(Path("link.vt7").c_str(), Path("link2.vt7").c_str()), 0);
    ASSERT_TRUE(SafeWriteFile(Path("link2.vt7"), kNew));
    // The bytes land in the final target, and both names stay links instead of being renamed over
    // by a regular file.
    EXPECT_TRUE(Slurp(Path("real.vt7")) == kNew);
    for (const char* name : {"link.vt7", "link2.vt7"}) {
        struct stat st {};
        ASSERT_EQ(lstat(Path(name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << name << " is still a link";
    }
    EXPECT_EQ(Entries(m_dir), (std::set<std::string>{"real.vt7", "link.vt7", "link2.vt7"}));
}

TEST_F(SafeWrite, RefusesWhatAPlainOpenWouldRefuse)
{
    // The parent folder does not exist.
    EXPECT_FALSE(SafeWriteFile(Path("missing/lib.vt7"), kNew)) << "missing folder";
    // The folder itself is used as the target path.
    EXPECT_FALSE(SafeWriteFile(m_dir, kNew)) << "a folder";
    EXPECT_TRUE(Entries(m_dir).empty());

    const std::string lib = Path("readonly.vt7");
    Put(lib, kOld);
    chmod(lib.c_str(), 0444);
    ChildLimits limits;
    // Root ignores permission bits, so the refusal is only tested under the unprivileged identity.
    limits.unprivileged = true;
    EXPECT_EQ(InChild([&] { return SafeWriteFile(lib, kNew); }, limits), 1) << "a file that may not be written";
    EXPECT_TRUE(Slurp(lib) == kOld);
    EXPECT_EQ(Entries(m_dir), std::set<std::string>{"readonly.vt7"});
}

TEST_F(SafeWrite, WritesInPlaceWhereTheFolderTakesNoNewFile)
{
    const std::string lib = Path("shared.vt7");
    Put(lib, kOld);
    chmod(lib.c_str(), 0666);
    // With the folder at 0555, the unprivileged child cannot create a temporary file next to the
    // target. The writable file must then be written in place, while a brand new file must fail.
    chmod(m_dir.c_str(), 0555);
    ChildLimits limits;
    limits.unprivileged = true;
    EXPECT_EQ(InChild([&] { return SafeWriteFile(lib, kNew); }, limits), 0);
    EXPECT_TRUE(Slurp(lib) == kNew);
    EXPECT_EQ(InChild([&] { return SafeWriteFile(Path("new.vt7"), kNew); }, limits), 1) << "no new file there";
    EXPECT_EQ(Entries(m_dir), std::set<std::string>{"shared.vt7"});
}

// Drains a FIFO on its own thread. The read end is open before the writer comes, so
// the writer's open does not wait; a writer that never comes ends the thread too.
class FifoReader {
public:
    // Opening the read end with O_NONBLOCK succeeds without a writer. m_fd is set before the
    // thread starts, because members are initialised before the constructor body runs.
    explicit FifoReader(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_NONBLOCK))
    {
        m_thread = std::thread([this] { Drain(); });
    }
    // Calling Finish twice is harmless: the second call finds no joinable thread and a descriptor
    // of -1.
    ~FifoReader() { Finish(); }
    bool Opened() const { return m_fd >= 0; }
    // Once the writer has returned: what it wrote, every byte of it.
    Bytes Finish()
    {
        // Set before the join, so Drain can stop once the pipe is empty.
        m_writerDone = true;
        if (m_thread.joinable()) m_thread.join();
        // Closed only after the join, so the thread never reads from a closed descriptor.
        if (m_fd >= 0) close(m_fd);
        m_fd = -1;
        return m_bytes;
    }

private:
    void Drain()
    {
        // The deadline bounds the thread if the flag is never set, for example when a test fails
        // before calling Finish.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        uint8_t chunk[4096];
        while (m_fd >= 0 && std::chrono::steady_clock::now() < deadline) {
            // If the flag was true before this read, every byte was already in the pipe, so an
            // empty read means everything was drained. Reading the flag after an empty read could
            // instead lose bytes written in between.
            const bool done = m_writerDone;  // read before the pipe is found empty
            const ssize_t n = read(m_fd, chunk, sizeof chunk);
            if (n > 0) {
                m_bytes.insert(m_bytes.end(), chunk, chunk + n);
                continue;
            }
            // read returns 0 at end of file when no writer is open, or -1 when the pipe is empty
            // but a writer is still open.
            if (done) return;
            usleep(1000);
        }
    }

    // -1 when the open failed. Drain then never loops, and Opened reports false.
    int m_fd;
    std::atomic<bool> m_writerDone{false};
    Bytes m_bytes;
    std::thread m_thread;
};

TEST_F(SafeWrite, AFifoStaysAndTakesTheBytes)
{
    const std::string fifo = Path("pipe.vt7");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // 300000 bytes, so the writer blocks unless the reader thread keeps draining.
    const Bytes payload = Pattern(300000, 0x5C);  // more than the pipe holds: the reader must drain it
    FifoReader reader(fifo);
    ASSERT_TRUE(reader.Opened());
    EXPECT_TRUE(SafeWriteFile(fifo, payload));
    // Called only after SafeWriteFile has returned, as Finish requires.
    const Bytes got = reader.Finish();
    EXPECT_EQ(got.size(), payload.size());
    EXPECT_TRUE(got == payload) << vt7q_test::Hex(got.data(), std::min<size_t>(16, got.size()));
    struct stat st {};
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "not replaced by a regular file";
    EXPECT_EQ(Entries(m_dir), std::set<std::string>{"pipe.vt7"}) << "no temporary left";
}


// Every kind of write ends with the close, and its error fails the write: a replaced file
// keeps its old bytes and no temporary stays.
TEST_F(SafeWrite, AnErrorOnClosingFailsTheWrite)
{
    const std::string lib = Path("lib.vt7"), fresh = Path("fresh.vt7"), fifo = Path("pipe.vt7");
    // Created once. Every row opens a reader, so the FIFO row never hits the "no reader" refusal.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        std::string path;
        // True for the row that must write in place. Its folder is 0555, so the write may have
        // changed the target's bytes.
        bool unprivileged;  // in a folder that takes no new file: written in place
        const char* quirk;
    } rows[] = {
        {lib, false, "over a file through a temporary: the old bytes stay"},
        {fresh, false, "a new file: none is left"},
        {lib, true, "in place, where the folder takes no new file"},
        {fifo, false, "a FIFO with a reader"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.quirk);
        // Each row restores the old bytes and a writable mode before the next attempt.
        Put(lib, kOld);
        chmod(lib.c_str(), 0666);
        FifoReader reader(fifo);
        chmod(m_dir.c_str(), row.unprivileged ? 0555 : 0777);
        ChildLimits limits;
        limits.unprivileged = row.unprivileged;
        EXPECT_EQ(InChild([&] {
                      // The failing close is installed only inside the child, so the parent's hook
                      // stays ::close.
                      SafeWriteClose = vt7q_test::CloseFailing;
                      return SafeWriteFile(row.path, kNew);
                  }, limits),
                  1);
        // Write access comes back before the checks and before the next row, which needs to create
        // files.
        chmod(m_dir.c_str(), 0777);
        reader.Finish();
        // An in-place write may already have changed the file, so its bytes are not checked.
        if (!row.unprivileged) {
            EXPECT_TRUE(Slurp(lib) == kOld) << vt7q_test::Hex(Slurp(lib).data(), 16);
        }
        // fresh.vt7 must not exist, and no temporary may remain, for every row.
        EXPECT_EQ(Entries(m_dir), (std::set<std::string>{"lib.vt7", "pipe.vt7"}));
    }
}

// Targets that are no regular file are written where they are, and none may hold the
// save up: each write runs in a child that an alarm ends if it blocks.
TEST_F(SafeWrite, TargetsThatAreNoRegularFile)
{
    // The name contains a space, and no reader is ever opened on this FIFO.
    const std::string fifo = Path("nobody reads.vt7");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        std::string path;
        int result;  // of InChild: 0 written, 1 refused
        const char* quirk;
    } rows[] = {
        {fifo, 1, "a FIFO without a reader: refused at once instead of waiting for one"},
        {"/dev/null", 0, "a device takes the bytes"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.quirk);
        EXPECT_EQ(InChild([&] {
                      // The alarm's default action kills a child that blocks. InChild then returns
                      // -1, so the check fails instead of the test hanging.
                      alarm(5);
                      return SafeWriteFile(row.path, kNew);
                  }),
                  row.result);
    }
    struct stat st {};
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO stays a FIFO";
    EXPECT_EQ(Entries(m_dir), std::set<std::string>{"nobody reads.vt7"}) << "no temporary left";
}

TEST_F(SafeWrite, LongNamesUpToTheLimit)
{
    const long max = pathconf(m_dir.c_str(), _PC_NAME_MAX);
    // pathconf returns -1 when the limit is unknown; 255 is used in that case.
    const size_t limit = max > 0 ? size_t(max) : 255;
    const struct {
        size_t length;
        bool existing;
        bool saved;
        const char* quirk;
    } rows[] = {
        {245, false, true, "a temporary of the whole name would pass the limit"},
        {250, true, true, "an existing file of 250 bytes is replaced"},
        {limit, false, true, "a name of the limit itself"},
        {limit, true, true, "an existing file at the limit is replaced"},
        {limit + 1, false, false, "a name over the limit fails and leaves no temporary"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.quirk);
        // The name is exactly row.length bytes: length minus 4 'n' characters plus ".vt7". For
        // example, 245 gives 241 'n' characters.
        const std::string name = std::string(row.length - 4, 'n') + ".vt7";
        const std::string lib = Path(name);
        if (row.existing) {
            Put(lib, kOld);
            chmod(lib.c_str(), 0640);
        }
        EXPECT_EQ(SafeWriteFile(lib, kNew), row.saved);
        if (row.saved) {
            EXPECT_TRUE(Slurp(lib) == kNew);
            EXPECT_EQ(Entries(m_dir), std::set<std::string>{name});
            if (row.existing) {
                EXPECT_EQ(Mode(lib), 0640u);
            }
        } else {
            EXPECT_TRUE(Entries(m_dir).empty());
        }
        // Removed so that each row's folder check sees only its own name.
        std::remove(lib.c_str());
    }
}

TEST_F(SafeWrite, ReadFileHead)
{
    // Starts non-empty, so the empty-file case shows that the output is replaced.
    Bytes got = {1, 2, 3};
    EXPECT_FALSE(ReadFileHead(Path("missing.vt7"), 100, got));
    EXPECT_FALSE(ReadFileHead(m_dir, 100, got)) << "a folder opens but cannot be read";

    Put(Path("big.bin"), Pattern(100000, 3));
    // Only LIBRARY_FILE_SIZE bytes of the 100000 are read. Because Pattern is prefix-stable, they
    // equal a pattern of that length with the same seed.
    ASSERT_TRUE(ReadFileHead(Path("big.bin"), LIBRARY_FILE_SIZE, got));
    EXPECT_TRUE(got == Pattern(LIBRARY_FILE_SIZE, 3)) << "no more than asked";

    Put(Path("empty.bin"), {});
    ASSERT_TRUE(ReadFileHead(Path("empty.bin"), LIBRARY_FILE_SIZE, got));
    EXPECT_TRUE(got.empty());
}

}  // namespace
