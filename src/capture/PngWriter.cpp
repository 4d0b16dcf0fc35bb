#include "capture/PngWriter.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// What went wrong inside libpng: the system's error of a failed write, else libpng's own message.
struct WriteState {
    FILE* file = nullptr;
    int systemError = 0;
    std::string libraryMessage;
};

WriteState& stateOf(png_structp png) { return *static_cast<WriteState*>(png_get_io_ptr(png)); }

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    WriteState& state = stateOf(png);
    if (std::fwrite(data, 1, length, state.file) != length) {
        state.systemError = errno != 0 ? errno : EIO;
        png_error(png, "write failed");
    }
}

void flushBytes(png_structp png) {
    WriteState& state = stateOf(png);
    if (std::fflush(state.file) != 0) {
        state.systemError = errno != 0 ? errno : EIO;
        png_error(png, "write failed");
    }
}

// libpng's messages go into the state instead of standard error; errors then jump back to writePng.
void onError(png_structp png, png_const_charp message) {
    WriteState* state = static_cast<WriteState*>(png_get_error_ptr(png));
    if (state->libraryMessage.empty()) state->libraryMessage = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

bool isRegularFile(FILE* file) {
    struct stat status {};
    return fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

bool writePng(const std::string& path, const unsigned char* rgb, int width, int height, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    // A half-written regular file is removed; a device such as /dev/full is not ours to remove.
    const bool removeOnFailure = isRegularFile(file);
    auto failWith = [&](const std::string& reason) {
        std::fclose(file);
        if (removeOnFailure) unlink(path.c_str());
        error = reason;
        return false;
    };

    WriteState state;
    state.file = file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return failWith("out of memory");
    }
    // libpng reports its errors by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return failWith(state.systemError != 0 ? std::strerror(state.systemError)
                                               : "libpng: " + state.libraryMessage);
    }
    png_set_write_fn(png, &state, writeBytes, flushBytes);
    // Fast compression: frame sequences are written at the render rate.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb + static_cast<size_t>(y) * static_cast<size_t>(width) * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The last bytes reach the file only here, so a full disk can show up at the very end.
    errno = 0;
    if (std::fflush(file) != 0 || std::ferror(file)) {
        const int reason = errno != 0 ? errno : EIO;
        return failWith(std::strerror(reason));
    }
    if (std::fclose(file) != 0) {
        error = std::strerror(errno);
        if (removeOnFailure) unlink(path.c_str());
        return false;
    }
    return true;
}
