// A small disk of memory mounted over a folder, for the moments when the player's disk is full. Mounting needs root, as
// CI has; elsewhere Why() says what is missing and the test skips. The mount is made in a namespace of the test's own
// where it can be, so that it ends with the process whatever happens, and is undone when this object ends.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace gloam {

class SmallDisk {
public:
    SmallDisk(std::string folder, long bytes) : folder_(std::move(folder)) {
        if (geteuid() != 0) {
            why_ = "mounting a small disk needs root";
            return;
        }
        if (unshare(CLONE_NEWNS) == 0) mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        const std::string options = "size=" + std::to_string(bytes);
        if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_ = std::string("cannot mount a small disk: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    SmallDisk(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }

    explicit operator bool() const { return mounted_; }
    const std::string& Why() const { return why_; }

    // Takes up every byte that is left.
    void Fill() {
        const int filler = open(Filler().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        const std::string block(4096, 'f');
        for (std::string rest = block; !rest.empty();) {
            const ssize_t written = write(filler, rest.data(), rest.size());
            if (written <= 0) {
                rest = rest.substr(0, rest.size() / 2);
            }
        }
        close(filler);
    }

    void Free() { unlink(Filler().c_str()); }

private:
    std::string Filler() const { return folder_ + "/filler"; }

    std::string folder_;
    std::string why_;
    bool mounted_ = false;
};

}  // namespace gloam
