#pragma once

// The spring animation on the window: each frame is the spring figure drawn
// into the image control's canvas.
namespace vlnoska {

class ImageControl;

class SpringView {
public:
    explicit SpringView(ImageControl& image);
    void DrawFrame(double x); // x: displacement, m

private:
    ImageControl& image_;
};

} // namespace vlnoska
