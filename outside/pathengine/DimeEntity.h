#pragma once
// A path definition of the document tree: a named node with a direction
// (1 forward; other values mark the reverse definition of a pair).
#include "outside/docbase/Node.h"

#include <string>

class DimeEntity : public docbase::Node {
public:
    explicit DimeEntity(int nodeType = 0) : docbase::Node(nodeType) {}

    std::string getName() const { return GetName(); }
    int getPathDirection() const { return m_direction; }
    void setPathDirection(int direction) { m_direction = direction; }

private:
    int m_direction = 1;
};
