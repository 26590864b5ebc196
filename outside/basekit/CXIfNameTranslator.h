#pragma once
// Interface names in their full form ("FastEthernet0/1") and their short
// form ("Fa0/1"). The prefix table is fixed; a name whose prefix it does not
// know is given back unchanged. Prefixes match without regard to case.
#include <string>

class CXIfNameTranslator {
public:
    static CXIfNameTranslator* Instance();

    std::string GetIfNameBknFromFull(const std::string& fullName) const;
    std::string GetFullIfNameFromBkn(const std::string& shortName) const;
};
