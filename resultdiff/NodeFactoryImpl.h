#pragma once
// The node factory of this library: analysis tasks (275), design tasks (287)
// and their managers (1295 "Analysis Tasks", 1307 "Design Tasks"). One is
// registered with docbase's NodeFactoryRegistry when the library is loaded;
// the registry owns it until its Cleanup at program exit.
#include "outside/docbase/NodeFactory.h"

class NodeFactoryImpl : public docbase::NodeFactory {
public:
    ~NodeFactoryImpl() override;
    // Null for any other type; the caller owns the node.
    std::unique_ptr<docbase::Node> Create(int nodeType) override;
    std::vector<int> GetNodeTypes() const override;
};

namespace resultdiff {

// Registers one factory with the registry, once per process however often
// it is called; the library's start runs it. False when the registry refused it.
bool RegisterNodeFactory();

} // namespace resultdiff
