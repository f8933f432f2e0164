#pragma once

namespace sfx {

/// A second-order IIR section (direct form I) from normalised coefficients (a0 = 1).
class Biquad {
public:
    /// y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2].
    Biquad(double b0, double b1, double b2, double a1, double a2);

    /// Filters one sample.
    [[nodiscard]] double Process(double input);

private:
    double _b0, _b1, _b2, _a1, _a2;
    double _x1 = 0.0, _x2 = 0.0, _y1 = 0.0, _y2 = 0.0;
};

} // namespace sfx
