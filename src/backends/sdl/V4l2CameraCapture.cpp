/*
 * Finds Video4Linux capture devices and streams YUYV pictures from them into RGB24 textures. Open
 * hands a checked descriptor to a V4l2Stream, whose Start agrees a format, maps the driver's
 * buffers, queues them and turns streaming on. ReadFrame then takes one filled buffer, converts it
 * and queues it again, without waiting when none is ready. Stop undoes Start in reverse, and the
 * destructor runs it before closing the descriptor.
 */
#include "backends/sdl/V4l2CameraCapture.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/Log.h"

namespace {
// A signal can interrupt the call before it has done its work; that is no failure, so it is issued
// again.
int Ioctl(int fd, unsigned long request, void* arg) {
    int r;
    do r = ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

bool CanCapture(int fd) {
    v4l2_capability cap{};
    if (Ioctl(fd, VIDIOC_QUERYCAP, &cap) != 0) return false;
    // One piece of hardware may offer several nodes: capabilities describes the whole device,
    // device_caps just the node opened, so the latter is preferred when the driver fills it in.
    const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    return (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING);
}

// Conversion overshoots for strong colours: Y 235 with V 255 gives red (65262 + 51943 + 128) >> 8
// = 458, which must become 255 instead of wrapping.
uint8_t Clamp(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Owns the descriptor it is given and the buffer mappings made from it.
class V4l2Stream : public CameraStream {
public:
    V4l2Stream(std::string device, int fd) : device_(std::move(device)), fd_(fd) {}
    ~V4l2Stream() override {
        Stop();
        close(fd_);
    }

    bool Start() override {
        if (streaming_) return true;
        if (!Configure()) return false;
        // Each buffer is handed to the driver before streaming starts, so that it has somewhere to
        // put the first frames.
        for (unsigned i = 0; i < buffers_.size(); ++i) {
            v4l2_buffer b{};
            b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            b.memory = V4L2_MEMORY_MMAP;
            b.index = i;
            if (Ioctl(fd_, VIDIOC_QBUF, &b) != 0) return Fail("VIDIOC_QBUF");
        }
        int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (Ioctl(fd_, VIDIOC_STREAMON, &type) != 0) return Fail("VIDIOC_STREAMON");
        streaming_ = true;
        return true;
    }

    // The unmapping and release run even when streaming never began, so this also cleans up after
    // a Start that failed halfway.
    void Stop() override {
        if (streaming_) {
            int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            Ioctl(fd_, VIDIOC_STREAMOFF, &type);
            streaming_ = false;
        }
        for (auto& b : buffers_) munmap(b.start, b.length);
        buffers_.clear();
        v4l2_requestbuffers req{};
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        // A count of zero asks the driver to free its buffers, which is why they are unmapped
        // first.
        req.count = 0;
        Ioctl(fd_, VIDIOC_REQBUFS, &req);
    }

    bool ReadFrame(RuntimeTexture& into) override {
        if (!streaming_) return false;
        v4l2_buffer b{};
        b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        b.memory = V4L2_MEMORY_MMAP;
        if (Ioctl(fd_, VIDIOC_DQBUF, &b) != 0) return false;  // EAGAIN: no new frame yet
        if (b.index < buffers_.size())
            Convert(static_cast<const uint8_t*>(buffers_[b.index].start), b.bytesused, into);
        // Queued again only after Convert has read it, since the driver may overwrite it from here
        // on; a buffer never given back would be lost to the stream.
        Ioctl(fd_, VIDIOC_QBUF, &b);
        return true;
    }

private:
    struct Buffer {
        void* start = nullptr;
        size_t length = 0;
    };

    // Reads errno, so call it directly after the call that failed.
    bool Fail(const char* what) {
        Log::Error("CAMERA: " + device_ + ": " + what + " failed: " + std::strerror(errno));
        return false;
    }

    bool Configure() {
        v4l2_format fmt{};
        fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        fmt.fmt.pix.width = 640;
        fmt.fmt.pix.height = 480;
        fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
        fmt.fmt.pix.field = V4L2_FIELD_NONE;
        if (Ioctl(fd_, VIDIOC_S_FMT, &fmt) != 0) return Fail("VIDIOC_S_FMT");
        // The driver may succeed yet substitute another format or size, writing its choice into
        // fmt; the pixel format is therefore checked and the size read back.
        if (fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV) {
            Log::Error("CAMERA: " + device_ + " offers no YUYV picture");
            return false;
        }
        width_ = static_cast<int>(fmt.fmt.pix.width);
        height_ = static_cast<int>(fmt.fmt.pix.height);
        // Rows may be padded, so the driver's figure counts, but never less than two bytes a
        // pixel: at width 640, a reported 0 becomes 1280.
        stride_ = std::max<size_t>(fmt.fmt.pix.bytesperline, static_cast<size_t>(width_) * 2);
        v4l2_requestbuffers req{};
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        req.count = 4;
        if (Ioctl(fd_, VIDIOC_REQBUFS, &req) != 0 || req.count < 2) return Fail("VIDIOC_REQBUFS");
        for (unsigned i = 0; i < req.count; ++i) {
            v4l2_buffer b{};
            b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            b.memory = V4L2_MEMORY_MMAP;
            b.index = i;
            if (Ioctl(fd_, VIDIOC_QUERYBUF, &b) != 0) return Fail("VIDIOC_QUERYBUF");
            void* start = mmap(nullptr, b.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, b.m.offset);
            if (start == MAP_FAILED) return Fail("mmap");
            // Pushed in index order, so a position in buffers_ equals the driver's buffer index,
            // which ReadFrame relies on.
            buffers_.push_back({start, b.length});
        }
        return true;
    }

    /// YUYV (two pixels in four bytes, BT.601 limited range) to RGB24, rows top to bottom.
    void Convert(const uint8_t* src, size_t bytes, RuntimeTexture& into) const {
        if (bytes < stride_ * static_cast<size_t>(height_)) return;  // a short frame is dropped
        // The texture is reset only when its size or format differs, so a steady stream reuses it.
        if (into.width() != width_ || into.height() != height_ ||
            into.format() != RuntimeTexture::Format::RGB24)
            into.Reset(width_, height_, RuntimeTexture::Format::RGB24);
        uint8_t* out = into.pixels().data();
        for (int y = 0; y < height_; ++y) {
            const uint8_t* row = src + static_cast<size_t>(y) * stride_;
            for (int x = 0; x + 1 < width_; x += 2) {
                // Four bytes hold Y0 U Y1 V: both pixels share u and v, and k picks the pixel's
                // own Y.
                const int u = row[x * 2 + 1] - 128, v = row[x * 2 + 3] - 128;
                for (int k = 0; k < 2; ++k) {
                    // Factors are scaled by 256; adding 128 rounds before the shift. With neutral
                    // chroma, Y 16 gives 0 and Y 235 gives (65262 + 128) >> 8 = 255.
                    const int c = 298 * (row[x * 2 + k * 2] - 16);
                    *out++ = Clamp((c + 409 * v + 128) >> 8);
                    *out++ = Clamp((c - 100 * u - 208 * v + 128) >> 8);
                    *out++ = Clamp((c + 516 * u + 128) >> 8);
                }
            }
        }
        into.Apply();
    }

    std::string device_;
    int fd_;
    bool streaming_ = false;
    int width_ = 0, height_ = 0;
    size_t stride_ = 0;
    std::vector<Buffer> buffers_;
};
}  // namespace

std::vector<std::string> V4l2CameraCapture::Devices() {
    std::vector<std::string> found;
    for (int i = 0; i < 64; ++i) {
        const std::string path = "/dev/video" + std::to_string(i);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        // Opened just to query it; nodes that cannot be opened or cannot stream captured video are
        // left out of the list.
        const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (CanCapture(fd)) found.push_back(path);
        close(fd);
    }
    return found;
}

std::unique_ptr<CameraStream> V4l2CameraCapture::Open(const std::string& device) {
    // Non-blocking mode is what makes ReadFrame return at once when no frame is waiting.
    const int fd = open(device.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || !CanCapture(fd)) {
        Log::Error("CAMERA: cannot open " + device +
                   (fd < 0 ? std::string(": ") + std::strerror(errno) : ""));
        if (fd >= 0) close(fd);
        return nullptr;
    }
    return std::make_unique<V4l2Stream>(device, fd);
}
