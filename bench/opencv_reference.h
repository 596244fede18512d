// OpenCV's matchTemplate (TM_SQDIFF), the yardstick the picture searches'
// benchmarks set beside their own, timed as they are against a memcpy.
// Only where OpenCV is installed (the bench build's setup installs it).
#pragma once

#ifdef LINGXI_BENCH_OPENCV
#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include "base/geometry.h"
#include "memcpy_reference.h"

namespace lingxi {

// The best place of `picture` on `screen` by the summed squared difference,
// the colours converted to three channels first (outside the timing).
inline void MatchTemplate(benchmark::State& state, std::size_t screenBytes, const PixelRect& screen,
                          const PixelRect& picture) {
    cv::Mat image(screen.height, screen.width, CV_8UC4,
                  const_cast<std::uint32_t*>(screen.pixels.data()));
    cv::Mat templ(picture.height, picture.width, CV_8UC4,
                  const_cast<std::uint32_t*>(picture.pixels.data()));
    cv::Mat image3;
    cv::Mat templ3;
    cv::cvtColor(image, image3, cv::COLOR_BGRA2BGR);
    cv::cvtColor(templ, templ3, cv::COLOR_BGRA2BGR);
    cv::Mat result;
    TimeAgainstMemcpy(state, screenBytes, [&] {
        cv::matchTemplate(image3, templ3, result, cv::TM_SQDIFF);
        double best = 0;
        cv::Point at;
        cv::minMaxLoc(result, &best, nullptr, &at, nullptr);
        benchmark::DoNotOptimize(at);
    });
}

}  // namespace lingxi
#endif
