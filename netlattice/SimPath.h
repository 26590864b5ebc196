#pragma once
// A path result: its hops as elements in order, with the path's source and
// destination addresses taken from its elements.
#include <string>
#include <vector>

#include "netlattice/NetlatticeExport.h"

struct PathElement {
    std::string name;
    int type = 0;
    std::string interfaceName;
    std::string address;   // dotted text, or empty
};

class NETLATTICE_EXPORT SimPath {
public:
    void setIsPathComplete(bool complete) { m_complete = complete; }
    bool isPathComplete() const { return m_complete; }
    void setType(int type) { m_type = type; }
    int getType() const { return m_type; }
    void setForward(bool forward) { m_forward = forward; }
    bool isForward() const { return m_forward; }
    void setDescription(const std::string& text) { m_description = text; }
    const std::string& getDescription() const { return m_description; }

    void addPathtElement(const PathElement& element) { m_elements.push_back(element); }
    const std::vector<PathElement>& elements() const { return m_elements; }

    // The first and the last element that carries an address.
    void SetSrcIPByPathElement();
    void SetDestIPByPathElement();
    const std::string& getSrcIp() const { return m_srcIp; }
    const std::string& getDestIp() const { return m_destIp; }

private:
    bool m_complete = false;
    int m_type = 0;
    bool m_forward = false;
    std::string m_description;
    std::vector<PathElement> m_elements;
    std::string m_srcIp;
    std::string m_destIp;
};
