#pragma once
// Who the installation is registered to: [setup] User and Company of the
// fixed settings file (the second file of CGlobalSet). Without a User key the
// user is the current login name; without a Company key the company is empty.
#include <string>

class CSetupInfoBase {
public:
    static std::string GetUser();
    static std::string GetCompany();
};
