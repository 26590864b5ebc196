#pragma once
// A drawn path (kind 9, type 62) through several components in order, with
// the texts shown at its source and destination.
#include "outside/graphics/CCompLink.h"

namespace graphics {

class CCompPathLink : public CCompLink {
public:
    CCompPathLink();

    const std::vector<CompId>& GetLinkedComps() const { return m_linked; }
    void SetLinkedComps(std::vector<CompId> ids);
    bool Links(CompId id) const;
    const std::string& GetSrcText() const { return m_srcText; }
    void SetSrcText(const std::string& t) { m_srcText = t; }
    const std::string& GetDestText() const { return m_destText; }
    void SetDestText(const std::string& t) { m_destText = t; }

    const char* TagName() const override { return "path"; }
    void SaveXml(pugi::xml_node& node) const override;
    void LoadXml(const pugi::xml_node& node) override;

private:
    std::vector<CompId> m_linked;
    std::string m_srcText, m_destText;
};

} // namespace graphics
