/*
 * Keeps named files under one root folder and replaces them whole on each write. A name has to
 * pass the check in pathOf before it reaches the disk, and records are JSON text carried by the
 * same byte reads and writes. Deferred removals wait in a queue until poll() runs them on the
 * caller's thread.
 */
#include "engine/storage/Storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/JsonDepth.h"
#include "engine/core/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Closes early so that an error reported at close can fail the write. The descriptor is reset
    // because the destructor would otherwise close the same number twice.
    bool closeNow() {
        const int r = ::close(fd);
        fd = -1;
        return r == 0;
    }
};
} // namespace

// The temp file sits beside the target, so the rename stays within one folder and swaps the old
// content for the new in one step.
bool writeFileAtomic(const fs::path& path, std::span<const uint8_t> bytes, bool failBeforeRename, bool sync) {
    std::error_code ec;
    // An error here is ignored because a missing folder makes the open below fail anyway.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    {
        Fd f(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (f.fd < 0) return false;
        size_t done = 0;
        while (done < bytes.size()) {
            // write() may take fewer bytes than asked, so the loop goes on from what is done; an
            // interrupted call is repeated.
            const ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                ::unlink(tmp.c_str());
                return false;
            }
            done += static_cast<size_t>(n);
        }
        // The flush comes before the rename, or the final name could point at data that never
        // reached the disk.
        if ((sync && ::fsync(f.fd) != 0) || !f.closeNow()) {
            ::unlink(tmp.c_str());
            return false;
        }
    }
    // Leaves the temp file behind, as a stop at this point would; the next write to the same path
    // truncates it.
    if (failBeforeRename) return false;
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> readFile(const fs::path& path, uint64_t maxBytes) {
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        // Checked before appending, so a file of exactly maxBytes still passes and a larger one
        // yields nothing, not a cut-off part.
        if (out.size() + static_cast<uint64_t>(n) > maxBytes) return std::nullopt;
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

Storage::Storage(fs::path root) : root_(std::move(root)) {}

bool Storage::isPlainName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string Storage::plainNameFrom(std::string_view outside) {
    std::string out;
    // Works on bytes, so a three-byte UTF-8 character becomes three underscores. "../a b" first
    // gives ".._a_b", then "_._a_b" once the leading dot is replaced.
    for (char c : outside.substr(0, 255)) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        out += ok ? c : '_';
    }
    if (out.empty()) return "_";
    if (out[0] == '.') out[0] = '_';
    return out;
}

void Storage::allowFolder(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    // The folder is checked without its slash, so a nested one such as "a/b/" is silently left
    // out.
    if (!isPlainName(std::string_view(folder).substr(0, folder.size() - 1))) return;
    folders_.push_back(std::move(folder));
}

bool Storage::isValidName(std::string_view name) const {
    if (isPlainName(name)) return true;
    for (const auto& f : folders_)
        if (name.size() > f.size() && name.substr(0, f.size()) == f && isPlainName(name.substr(f.size())))
            return true;
    return false;
}

std::optional<fs::path> Storage::pathOf(std::string_view name) const {
    if (!isValidName(name)) return std::nullopt;
    return root_ / fs::path(std::string(name));
}

std::optional<nlohmann::json> Storage::readRecord(std::string_view name) const {
    auto bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // Nesting is measured on the raw text, before the parser builds anything from it.
    if (!vn::wire::nestingWithin(text)) return std::nullopt;
    // With exceptions off, a syntax error comes back as a discarded value.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

bool Storage::writeRecord(std::string_view name, const nlohmann::json& record) {
    // Invalid UTF-8 in a string is written as the replacement character; the default handler would
    // throw.
    const std::string text = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return writeBytes(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<uint8_t>> Storage::readBytes(std::string_view name) const {
    auto p = pathOf(name);
    if (!p) {
        logWarnOnce("storage: refused a file name");
        return std::nullopt;
    }
    return readFile(*p);
}

bool Storage::writeBytes(std::string_view name, std::span<const uint8_t> bytes) {
    auto p = pathOf(name);
    if (!p) {
        logWarnOnce("storage: refused a file name");
        return false;
    }
    return writeFileAtomic(*p, bytes, fault_ == WriteFault::BeforeRename, sync_);
}

bool Storage::exists(std::string_view name) const {
    auto p = pathOf(name);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

std::optional<uint64_t> Storage::fileSize(std::string_view name) const {
    auto p = pathOf(name);
    if (!p) return std::nullopt;
    std::error_code ec;
    const auto n = fs::file_size(*p, ec);
    if (ec) return std::nullopt;
    return static_cast<uint64_t>(n);
}

bool Storage::remove(std::string_view name) {
    auto p = pathOf(name);
    if (!p) return false;
    std::error_code ec;
    fs::remove(*p, ec);
    // Judged by whether the file is gone, since removing an absent file is not an error.
    return !ec && !fs::exists(*p, ec);
}

void Storage::removeAsync(std::string_view name, std::function<void(bool)> done) {
    // The name is copied because the view may not last until poll(), which is also where it is
    // checked.
    pending_.push_back({std::string(name), std::move(done)});
}

void Storage::poll() {
    // The queue is emptied first, so a callback may call removeAsync without disturbing this loop;
    // its request waits for the next poll().
    auto work = std::move(pending_);
    pending_.clear();
    for (auto& w : work) {
        const bool ok = remove(w.name);
        if (w.done) w.done(ok);
    }
}

} // namespace eng
