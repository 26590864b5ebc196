#pragma once
// The object images of the object browser (the strip of 29, k = 0..28, then
// five more icons), drawn once at 16x16. Only their order is fixed: the
// search and the map drop side count on the offsets.
#include <QIcon>

#include <vector>

namespace browserimages {

std::vector<QIcon> ObjectImages();

} // namespace browserimages
