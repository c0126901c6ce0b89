/*
 * Builds each chart by appending SVG elements to one string. Open writes the root element,
 * background and title but leaves the root unclosed, so each chart method adds its marks and then
 * the closing tag. Histogram and Lines first round their ranges up with Step, then give the same
 * ranges to Axes and to their own scaling; if the two differed, marks and tick labels would no
 * longer agree. Bars sets its own height and draws no axes. Titles, labels and series names pass
 * through Escape.
 */
#include "app/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr int kWidth = 560, kHeight = 300;
constexpr int kLeft = 60, kRight = 20, kTop = 34, kBottom = 46;
constexpr const char* kColours[] = {"#7f8c8d", "#e67e22", "#2e86de", "#27ae60", "#8e44ad", "#c0392b"};

std::string Open(const std::string& title, int height = kHeight) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(kWidth) + " " +
           std::to_string(height) +
           "\" font-family=\"sans-serif\" font-size=\"11\"><rect width=\"100%\" height=\"100%\" "
           "fill=\"#fff\"/>"
           "<text x=\"" +
           std::to_string(kWidth / 2) +
           "\" y=\"18\" text-anchor=\"middle\" font-size=\"13\" font-weight=\"bold\">" +
           SvgChart::Escape(title) + "</text>";
}

/// A round step for about `ticks` ticks over `span`.
double Step(double span, int ticks) {
    // A span of zero or less would break the logarithm below, and a step of 0 would keep the tick
    // loops in Axes from ending.
    if (span <= 0) return 1;
    const double raw = span / ticks;
    // The power of ten at or below the raw step. For a span of 37 and 6 ticks, raw is about 6.17
    // and p is 1; 1, 2 and 5 are too small, so the step is 10.
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * p) return m * p;
    // Reached when rounding in the logarithm leaves raw slightly above 10 * p.
    return 10 * p;
}

std::string Axes(double xMax, double yMax, const std::string& xLabel, const std::string& yLabel) {
    const int w = kWidth - kLeft - kRight, h = kHeight - kTop - kBottom;
    std::string s;
    s += "<g stroke=\"#999\"><line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + std::to_string(kTop + h) +
         "\" x2=\"" + std::to_string(kLeft + w) + "\" y2=\"" + std::to_string(kTop + h) + "\"/><line x1=\"" +
         std::to_string(kLeft) + "\" y1=\"" + std::to_string(kTop) + "\" x2=\"" + std::to_string(kLeft) +
         "\" y2=\"" + std::to_string(kTop + h) + "\"/></g>";
    // Axes picks its own tick steps, so the number of ticks is near 6 and 5 but not exact. Steps
    // below 1 get two decimals, because whole numbers would print neighbouring ticks alike.
    const double xs = Step(xMax, 6), ys = Step(yMax, 5);
    const int xd = xs < 1 ? 2 : 0, yd = ys < 1 ? 2 : 0;
    // The small allowance keeps the last tick when repeated addition of the step ends a hair above
    // the maximum.
    for (double x = 0; x <= xMax + 1e-9; x += xs) {
        const double px = kLeft + w * (xMax > 0 ? x / xMax : 0);
        s += "<text x=\"" + SvgChart::Number(px) + "\" y=\"" + std::to_string(kTop + h + 14) +
             "\" text-anchor=\"middle\">" + SvgChart::Number(x, xd) + "</text>";
    }
    for (double y = 0; y <= yMax + 1e-9; y += ys) {
        // SVG y grows downwards, so values are subtracted from the bottom edge: 0 lies at kTop + h
        // and yMax at kTop.
        const double py = kTop + h - h * (yMax > 0 ? y / yMax : 0);
        s += "<text x=\"" + std::to_string(kLeft - 5) + "\" y=\"" + SvgChart::Number(py + 4) +
             "\" text-anchor=\"end\">" + SvgChart::Number(y, yd) + "</text><line x1=\"" +
             std::to_string(kLeft) + "\" y1=\"" + SvgChart::Number(py) + "\" x2=\"" +
             std::to_string(kLeft + w) + "\" y2=\"" + SvgChart::Number(py) + "\" stroke=\"#eee\"/>";
    }
    s += "<text x=\"" + std::to_string(kLeft + w / 2) + "\" y=\"" + std::to_string(kHeight - 8) +
         "\" text-anchor=\"middle\">" + SvgChart::Escape(xLabel) + "</text>";
    s += "<text transform=\"translate(14," + std::to_string(kTop + h / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">" + SvgChart::Escape(yLabel) + "</text>";
    return s;
}
}  // namespace

std::string SvgChart::Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string SvgChart::Number(double value, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    std::string s = buffer;
    // A small negative value can round to a negative zero: -0.04 with one digit prints "-0.0". The
    // sign is dropped so that it reads the same as zero. The three spellings cover 0 to 2 digits.
    if (s == "-0" || s == "-0.0" || s == "-0.00") s.erase(0, 1);
    return s;
}

std::string SvgChart::Histogram(const std::string& title, const std::string& xLabel,
                                const std::vector<double>& values, int bins) {
    std::string s = Open(title);
    // At least one bin, since the count is used as a divisor and counts must not be empty for
    // max_element.
    bins = std::max(1, bins);
    double hi = 0;
    for (double v : values) hi = std::max(hi, v);
    if (hi <= 0) hi = 1;
    // Rounds the bin width, not the total. With a greatest value of 37 and 10 bins, the raw width
    // 3.7 becomes 5 and the range becomes 0 to 50, so the last bins may stay empty.
    hi = Step(hi, bins) * bins;  // round bin edges
    std::vector<int> counts(static_cast<size_t>(bins), 0);
    for (double v : values) {
        // Negative values are counted in the first bin. A value equal to hi would give index bins,
        // one past the end, so the next line holds it in the last bin.
        int b = static_cast<int>(std::max(0.0, v) / hi * bins);
        counts[static_cast<size_t>(std::min(b, bins - 1))] += 1;
    }
    // The floor of 1 keeps the height division valid when there are no values.
    const int top = std::max(1, *std::max_element(counts.begin(), counts.end()));
    s += Axes(hi, top, xLabel, "count");
    const double w = kWidth - kLeft - kRight, h = kHeight - kTop - kBottom;
    for (int b = 0; b < bins; ++b) {
        const double bh = h * counts[static_cast<size_t>(b)] / top;
        // Each bar is inset by 1 pixel on both sides: the plot is 480 wide, so 10 bins have slots
        // of 48 and bars of 46.
        s += "<rect x=\"" + Number(kLeft + w * b / bins + 1) + "\" y=\"" + Number(kTop + h - bh) +
             "\" width=\"" + Number(w / bins - 2) + "\" height=\"" + Number(bh) +
             "\" fill=\"#2e86de\"><title>" + Number(hi * b / bins, 0) + "–" + Number(hi * (b + 1) / bins, 0) +
             ": " + std::to_string(counts[static_cast<size_t>(b)]) + "</title></rect>";
    }
    return s + "</svg>";
}

std::string SvgChart::Bars(const std::string& title, const std::vector<std::string>& labels,
                           const std::vector<double>& values) {
    // The height follows the number of labels: three give 34 + 60 + 16 = 110. An empty list still
    // reserves one row.
    const int row = 20, height = kTop + row * static_cast<int>(std::max<size_t>(1, labels.size())) + 16;
    std::string s = Open(title, height);
    double top = 0;
    for (double v : values) top = std::max(top, v);
    if (top <= 0) top = 1;
    // The 70 pixels kept free on the right hold the number printed after the longest bar.
    const int labelW = 130, w = kWidth - labelW - 70;
    // Stops at the shorter list, so a label without a value, or a value without a label, draws
    // nothing.
    for (size_t i = 0; i < labels.size() && i < values.size(); ++i) {
        const int y = kTop + static_cast<int>(i) * row;
        s += "<text x=\"" + std::to_string(labelW - 6) + "\" y=\"" + std::to_string(y + 14) +
             "\" text-anchor=\"end\">" + Escape(labels[i]) + "</text><rect x=\"" + std::to_string(labelW) +
             "\" y=\"" + std::to_string(y + 3) + "\" width=\"" + Number(w * values[i] / top) +
             "\" height=\"" + std::to_string(row - 6) + "\" fill=\"#e67e22\"/><text x=\"" +
             Number(labelW + w * values[i] / top + 4) + "\" y=\"" + std::to_string(y + 14) + "\">" +
             Number(values[i], values[i] == std::floor(values[i]) ? 0 : 1) + "</text>";
    }
    return s + "</svg>";
}

std::string SvgChart::Lines(const std::string& title, const std::string& xLabel, const std::string& yLabel,
                            const std::vector<Series>& series) {
    std::string s = Open(title);
    double xMax = 0, yMax = 0;
    for (const auto& se : series) {
        for (double x : se.xs) xMax = std::max(xMax, x);
        for (double y : se.ys) yMax = std::max(yMax, y);
    }
    if (xMax <= 0) xMax = 1;
    if (yMax <= 0) yMax = 1;
    // Rounds the range up to a whole number of steps so the curve ends at or before a labelled
    // tick: 37 has step 10 and becomes 40. Likewise a yMax of 7 has step 2 and becomes 8.
    xMax = Step(xMax, 6) * std::ceil(xMax / Step(xMax, 6));
    yMax = Step(yMax, 5) * std::ceil(yMax / Step(yMax, 5));
    s += Axes(xMax, yMax, xLabel, yLabel);
    const double w = kWidth - kLeft - kRight, h = kHeight - kTop - kBottom;
    for (size_t i = 0; i < series.size(); ++i) {
        const auto& se = series[i];
        // The colours repeat after the sixth series, so the seventh looks like the first.
        const char* colour = kColours[i % std::size(kColours)];
        std::string points;
        for (size_t k = 0; k < se.xs.size() && k < se.ys.size(); ++k)
            points +=
                Number(kLeft + w * se.xs[k] / xMax) + "," + Number(kTop + h - h * se.ys[k] / yMax) + " ";
        s += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"2\" points=\"" +
             points + "\"/>";
        // Every point is marked, so a curve of one point still shows.
        for (size_t k = 0; k < se.xs.size() && k < se.ys.size(); ++k)
            s += "<circle cx=\"" + Number(kLeft + w * se.xs[k] / xMax) + "\" cy=\"" +
                 Number(kTop + h - h * se.ys[k] / yMax) + "\" r=\"2.5\" fill=\"" + colour + "\"/>";
        // The series names form a legend along the top of the plot, one every 120 pixels.
        s += "<text x=\"" + std::to_string(kLeft + 10 + static_cast<int>(i) * 120) + "\" y=\"" +
             std::to_string(kTop + 2) + "\" fill=\"" + colour + "\">" + Escape(se.name) + "</text>";
    }
    return s + "</svg>";
}
