#pragma once

#include <QImage>
#include <QRgb>
#include <gtest/gtest.h>

#include "platform/chart/control/chartwidget.h"

// What the chart's widget tests share: counting a colour, comparing two
// pictures pixel by pixel, and the axes a run sets.
namespace vlnoska::test {

// The pixels of the colour in the image.
inline int CountColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// Equal sizes and pixels; a failure names the first pixel that differs.
inline ::testing::AssertionResult SameImages(const QImage& a, const char* aName, const QImage& b, const char* bName)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return ::testing::AssertionFailure()
                    << "first difference at " << x << "," << y << ": " << aName << " " << std::hex << a.pixel(x, y)
                    << ", " << bName << " " << b.pixel(x, y);
    return ::testing::AssertionSuccess();
}

// The axes of a run: both manual, the time axis up to 50 s (its minimum
// stays), the displacement axis at -16..16 m; or the given limits.
inline void SetRunAxes(ChartWidget& chart, double timeMaximum = 50, double displacementLimit = 16)
{
    chart.BottomAxis().SetAutomatic(false);
    chart.LeftAxis().SetAutomatic(false);
    chart.LeftAxis().SetMaximum(displacementLimit);
    chart.LeftAxis().SetMinimum(-displacementLimit);
    chart.BottomAxis().SetMaximum(timeMaximum);
}

} // namespace vlnoska::test
