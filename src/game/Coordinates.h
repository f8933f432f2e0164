#pragma once

/// The column and row of a picture cell (row 0 at the bottom).
struct Coordinates {
    int x = 0;
    int y = 0;
};
