#pragma once

#include <string>
#include <vector>

/// Small charts drawn as inline SVG for the balance report: a histogram, horizontal bars and
/// curves. Every number is printed with a fixed precision, so the same data draws the same bytes.
class SvgChart {
public:
    struct Series {
        std::string name;
        std::vector<double> xs, ys;
    };

    /// `values` counted into `bins` equal bins from 0 (or their least value, when negative) to their
    /// greatest.
    static std::string Histogram(const std::string& title, const std::string& xLabel,
                                 const std::vector<double>& values, int bins);
    /// One bar per label, longest first as given.
    static std::string Bars(const std::string& title, const std::vector<std::string>& labels,
                            const std::vector<double>& values);
    /// One curve per series, on shared axes from 0.
    static std::string Lines(const std::string& title, const std::string& xLabel, const std::string& yLabel,
                             const std::vector<Series>& series);
    /// Text made safe inside HTML and SVG.
    static std::string Escape(const std::string& text);
    /// A number with `digits` decimals ("12.5").
    static std::string Number(double value, int digits = 1);
};
