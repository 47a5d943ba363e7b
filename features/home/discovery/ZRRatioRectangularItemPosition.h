#pragma once

// The place of one row of a ratio-grid section: the rows it sits under and follows (-2 the
// section's edge, -1 placed after the row before), the gaps taken off the content width before
// the width share applies, the line spacings of the row, and its two ratios.
struct ZRRatioRectangularItemPosition {
    int rowOfTopNeighboutItem = -1;
    int rowOfLeftNeighboutItem = -1;
    int interitemSpacingCount = 0;
    int lineSpacingCount = 0;
    double widthHeightRatio = 1;
    double widthRadioOfContent = 1;
};
