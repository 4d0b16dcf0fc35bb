// Captures larger than the stage: the stage drawn at the frame's own 4:3 picture. A pass-through show (the scene's
// own strokes reach the frame) is sharper than the 960x720 picture enlarged and keeps its strokes' weight; the
// shipped show boxed back down to 960x720 is the 960x720 picture; a 1920x1080 frame holds the 1440x1080 stage
// between its bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "capture/CaptureTool.h"
#include "capture/PngReadSupport.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Stills of `show` (a folder holding data/) at `size`, one a time of `seconds`, read back.
std::vector<Picture> stills(const fs::path& show, const std::string& size, const std::vector<std::string>& seconds) {
    ScratchFolder out;
    std::vector<std::string> arguments = {"--dir", show.string(), "--size", size};
    for (const std::string& t : seconds) arguments.insert(arguments.end(), {"--still", t, (out.path() / (t + ".png")).string()});
    std::FILE* quiet = std::tmpfile();
    const int status = runCaptureTool(arguments, quiet, quiet);
    std::fclose(quiet);
    EXPECT_EQ(status, 0) << size;
    std::vector<Picture> pictures;
    for (const std::string& t : seconds) pictures.push_back(readPng((out.path() / (t + ".png")).string()));
    return pictures;
}

// A scratch copy of the shipped show, its passes copying the clean scene through when `passThrough`.
class ShowCopy {
public:
    explicit ShowCopy(bool passThrough) {
        fs::copy(LUMARET_BIN_DATA, folder.path() / "data", fs::copy_options::recursive);
        if (!passThrough) return;
        const fs::path fixtures = testDataPath("pipeline/shaders"), shaders = folder.path() / "data" / "shaders";
        for (const char* pass : {"post_add_noise.frag", "post_vertical_blur.frag", "post_horizontal_blur.frag"})
            fs::copy_file(fixtures / "copy.frag", shaders / pass, fs::copy_options::overwrite_existing);
        fs::copy_file(fixtures / "combine_clean.frag", shaders / "post_combine.frag", fs::copy_options::overwrite_existing);
    }
    const fs::path& path() const { return folder.path(); }

private:
    ScratchFolder folder;
};

double channel(const Picture& p, int x, int y, int c) { return p.rgb[(static_cast<size_t>(y) * p.width + x) * 3 + c]; }

// Bilinear enlargement by a whole factor, pixel centres aligned (as an image tool enlarges), edges clamped.
Picture enlarged(const Picture& small, int factor) {
    Picture big;
    big.width = small.width * factor;
    big.height = small.height * factor;
    big.rgb.resize(static_cast<size_t>(big.width) * big.height * 3);
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) {
            const double sx = std::clamp((x + 0.5) / factor - 0.5, 0.0, small.width - 1.0);
            const double sy = std::clamp((y + 0.5) / factor - 0.5, 0.0, small.height - 1.0);
            const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
            const int x1 = std::min(x0 + 1, small.width - 1), y1 = std::min(y0 + 1, small.height - 1);
            const double fx = sx - x0, fy = sy - y0;
            for (int c = 0; c < 3; ++c) {
                const double top = channel(small, x0, y0, c) * (1 - fx) + channel(small, x1, y0, c) * fx;
                const double bottom = channel(small, x0, y1, c) * (1 - fx) + channel(small, x1, y1, c) * fx;
                big.rgb[(static_cast<size_t>(y) * big.width + x) * 3 + c] =
                    static_cast<unsigned char>(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    return big;
}

// Edge detail: the mean absolute difference between neighbouring pixels, across and down, over the channels.
double edgeDetail(const Picture& p) {
    double sum = 0;
    for (int y = 0; y + 1 < p.height; ++y)
        for (int x = 0; x + 1 < p.width; ++x)
            for (int c = 0; c < 3; ++c)
                sum += std::fabs(channel(p, x + 1, y, c) - channel(p, x, y, c)) + std::fabs(channel(p, x, y + 1, c) - channel(p, x, y, c));
    return sum / (static_cast<double>(p.width) * p.height);
}

double totalLight(const Picture& p) {
    double sum = 0;
    for (unsigned char v : p.rgb) sum += v;
    return sum;
}

// The squared error of `big` boxed down by `factor` against `small`, summed over its channels, and their count.
double boxedSquaredError(const Picture& big, const Picture& small, int factor) {
    double sum = 0;
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            for (int c = 0; c < 3; ++c) {
                double mean = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx) mean += channel(big, x * factor + dx, y * factor + dy, c);
                const double d = mean / (factor * factor) - channel(small, x, y, c);
                sum += d * d;
            }
    return sum;
}

const std::vector<std::string> moments = {"4", "30.2", "57", "70", "96"};

TEST(CaptureAtSize, APassThroughShowAt1920x1440IsSharperThanItsEnlargementAndKeepsItsStrokesWeight) {
    const ShowCopy show(true);
    const std::vector<std::string> at = {"30.2", "57"};
    const auto small = stills(show.path(), "960x720", at), big = stills(show.path(), "1920x1440", at);
    for (size_t i = 0; i < at.size(); ++i) {
        ASSERT_EQ(big[i].width, 1920);
        const double detail = edgeDetail(big[i]), enlargement = edgeDetail(enlarged(small[i], 2));
        const double light = totalLight(big[i]) / (4 * totalLight(small[i]));
        std::printf("# %s s: edge detail %.3f, the enlargement's %.3f (%.2f times); light %.3f of the 960x720 picture's\n",
                    at[i].c_str(), detail, enlargement, detail / enlargement, light);
        EXPECT_GE(detail, 1.5 * enlargement) << at[i] << " s";
        EXPECT_NEAR(light, 1, 0.15) << at[i] << " s: the strokes keep their weight in stage units";
    }
}

TEST(CaptureAtSize, TheShippedShowAt1920x1440BoxedDownIsThe960x720Picture) {
    // Each still within 28 dB (a glide's camera stands on half stage pixels at 1920x1440, on whole ones at
    // 960x720), the five together at least 30 dB, the light of each within 15 %.
    const ShowCopy show(false);
    const auto small = stills(show.path(), "960x720", moments), big = stills(show.path(), "1920x1440", moments);
    double squared = 0, count = 0;
    for (size_t i = 0; i < moments.size(); ++i) {
        ASSERT_EQ(big[i].width, 1920);
        const double error = boxedSquaredError(big[i], small[i], 2);
        const double values = 960.0 * 720 * 3;
        const double psnr = 10 * std::log10(255.0 * 255.0 / (error / values));
        const double light = totalLight(big[i]) / (4 * totalLight(small[i]));
        std::printf("# %s s: PSNR %.2f dB, light %.3f\n", moments[i].c_str(), psnr, light);
        EXPECT_GE(psnr, 28) << moments[i] << " s";
        EXPECT_NEAR(light, 1, 0.15) << moments[i] << " s";
        squared += error;
        count += values;
    }
    const double psnr = 10 * std::log10(255.0 * 255.0 / (squared / count));
    std::printf("# the five stills: PSNR %.2f dB\n", psnr);
    EXPECT_GE(psnr, 30);
}

TEST(CaptureAtSize, A1920x1080FrameHoldsThe1440x1080StageBetweenBorderBars) {
    const ShowCopy show(false);
    const auto wide = stills(show.path(), "1920x1080", {"57"}), stage = stills(show.path(), "1440x1080", {"57"});
    ASSERT_EQ(wide[0].width, 1920);
    ASSERT_EQ(stage[0].width, 1440);
    int differing = 0, bars = 0;
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) {
            const Rgb got = wide[0].at(x, y);
            if (x >= 240 && x < 1680) differing += got != stage[0].at(x - 240, y);
            else bars += got != (Rgb{25, 25, 25});
        }
    EXPECT_EQ(differing, 0) << "the picture between the bars is the stage drawn at 1440x1080";
    EXPECT_EQ(bars, 0) << "the bars are the border grey";
}

}  // namespace
