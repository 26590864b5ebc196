#pragma once
// Two drawn paths of a map made one, as the map's context menu merges them:
// joined at an end device they share, with the first path's look.
#include <memory>

namespace graphics {
class CCompPathLink;
class CNetMap;
class CXCmdMultiple;
} // namespace graphics

namespace mappathmerge {

// The joined path, on no map yet; null when the two share no end device or
// one lists fewer than two devices. Its devices run from the end of the
// first path not shared to the end of the second not shared, with the texts
// of those ends; a device met twice (a loop) stays twice.
std::unique_ptr<graphics::CCompPathLink> Merged(const graphics::CCompPathLink& first,
                                                const graphics::CCompPathLink& second);

// Puts the joined path on the map in place of the two (where the first one
// stood in the stacking order), each step recorded in the group; the path
// added, or null with the map unchanged.
graphics::CCompPathLink* Replace(graphics::CNetMap& map, graphics::CCompPathLink& first,
                                 graphics::CCompPathLink& second, graphics::CXCmdMultiple& group);

} // namespace mappathmerge
