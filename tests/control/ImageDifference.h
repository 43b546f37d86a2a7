#pragma once
// How far apart two paintings of one size are, for the tests that compare a page painted one way
// with the same page painted another.

#include <QImage>

namespace ImageDifference {

// The largest difference of any colour channel at any pixel; the images have one size.
int largest(const QImage& a, const QImage& b);

} // namespace ImageDifference
