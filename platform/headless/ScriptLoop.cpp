/*
 * Runs a script, or the built-in demo when no path is given, against the engine in two passes over
 * the same stream. The first pass parses each line and stops at the first malformed one, so a bad
 * script is refused before a frame is run. The stream is then cleared and rewound, and a
 * ScriptRunner executes the commands through callbacks gathered in a ScriptHost. Input that cannot
 * be opened, read or parsed gives status 2.
 */
#include "platform/headless/ScriptLoop.h"

#include "platform/engine/Engine.h"
#include "platform/headless/Script.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <sys/stat.h>

namespace platform {
namespace {

// Must agree with the 60 frames per second by which ParseLine turns a wait into frames, or waits
// would last the wrong length of game time.
constexpr float kFrame = 1.0f / 60;

// Reads a C file through a small buffer, so a script of any size costs the same memory.
class FileBuffer final : public std::streambuf {
public:
    explicit FileBuffer(std::FILE* file) : file_(file) {}
    // The buffer owns the file, which is why copying is deleted: two owners would close it twice.
    ~FileBuffer() override { std::fclose(file_); }
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;

    // Back to the start, for a second reading.
    bool Rewind() {
        // The empty get area forces the next read through underflow; otherwise bytes buffered
        // before the seek would be served again.
        setg(buffer_, buffer_, buffer_);
        return std::fseek(file_, 0, SEEK_SET) == 0;
    }
    bool failed() const { return std::ferror(file_) != 0; }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        const size_t n = std::fread(buffer_, 1, sizeof buffer_, file_);
        // fread gives 0 for a read error as well as for the end, and the stream sees the same eof;
        // failed() tells them apart.
        if (n == 0)
            return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::FILE* file_;
    char buffer_[16384];
};

// The script file, or standard input copied to a temporary file: a script is read twice, once
// to check every line and once to run it.
Result<std::unique_ptr<FileBuffer>> OpenScript(const std::string& path) {
    using Opened = Result<std::unique_ptr<FileBuffer>>;
    if (path == "-") {
        std::FILE* spool = std::tmpfile();
        if (!spool)
            return Opened::Fail(std::string("the script: cannot keep standard input: ") +
                                std::strerror(errno));
        char chunk[16384];
        // A short last read puts the stream in a failed state, yet its bytes count: 20000 bytes
        // arrive as 16384 and then 3616, and gcount lets the second part through.
        while (std::cin.read(chunk, sizeof chunk) || std::cin.gcount() > 0)
            if (std::fwrite(chunk, 1, static_cast<size_t>(std::cin.gcount()), spool) !=
                static_cast<size_t>(std::cin.gcount())) {
                std::fclose(spool);
                return Opened::Fail("the script: cannot keep standard input: the temporary file is full");
            }
        auto buffer = std::make_unique<FileBuffer>(spool);
        buffer->Rewind();
        return Opened::Success(std::move(buffer));
    }
    // A directory, a missing or an unreadable file is refused with its reason.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return Opened::Fail("the script: cannot open " + path + ": " + std::strerror(errno));
    struct stat info {};
    // Opening a directory for reading can succeed on POSIX systems, so the type is checked on the
    // open file. A pipe is refused too, as it could not be rewound.
    if (::fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return Opened::Fail("the script: cannot read " + path + ": not a regular file");
    }
    return Opened::Success(std::make_unique<FileBuffer>(file));
}

// Reads every line of `in` once; the first malformed one is the error.
Status CheckScript(std::istream& in) {
    ScriptReader reader(in);
    ScriptCommand cmd;
    for (;;) {
        auto next = reader.Next(cmd);
        if (!next.Ok())
            return Status::Fail(next.error);
        if (!next.value)
            return Status{};
    }
}

} // namespace

int ScriptLoop::Run(Engine& engine) {
    const std::string& program = engine.application().name;
    std::string name = path_.empty() ? "the demo" : path_;
    std::unique_ptr<std::streambuf> buffer;
    FileBuffer* file = nullptr;
    if (path_.empty()) {
        buffer = std::make_unique<std::stringbuf>(demoScript_, std::ios::in);
    } else {
        auto opened = OpenScript(path_);
        if (!opened.Ok()) {
            std::cerr << program << ": " << opened.error << "\n";
            return 2;
        }
        // A plain pointer to the object that buffer owns from the next line on, taken before the
        // move empties opened.value.
        file = opened.value.get();
        buffer = std::move(opened.value);
    }
    std::istream in(buffer.get());
    Status checked = CheckScript(in);
    if (checked.Ok() && file && file->failed())
        checked = Status::Fail("cannot read the script: " + std::string(std::strerror(errno)));
    if (!checked.Ok()) {
        std::cerr << name << ": " << checked.error << "\n";
        return 2;
    }
    // The check left the stream at eof. Without this, Next would report the end at once and the
    // run would do nothing.
    in.clear();
    if (file ? !file->Rewind() : buffer->pubseekpos(0, std::ios::in) != std::streampos(0)) {
        std::cerr << name << ": cannot read the script a second time\n";
        return 2;
    }
    ScriptHost host;
    host.engine = &engine;
    host.scriptName = name;
    host.frame = [&engine] { engine.Frame(kFrame); };
    host.sceneName = hooks_.sceneName;
    host.screenshot = hooks_.screenshot;
    host.dump = hooks_.dump;
    host.autopilot = hooks_.autopilot;
    ScriptRunner runner(host);
    ScriptReader reader(in);
    int status = runner.Run(reader, std::cout, std::cerr);
    // An engine failure decides the result just when the runner returned 0; otherwise the runner's
    // own status is kept.
    if (status == 0 && !engine.failure().empty()) {
        std::cerr << program << ": " << engine.failure() << "\n";
        return kFailureReported;
    }
    return status;
}

} // namespace platform
