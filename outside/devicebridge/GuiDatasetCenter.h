#pragma once
// The centre of the workspace's data sets (the live files gathered into Live/<name>/). Picking two
// data sets shows a dialog with the workspace itself (its configuration root folder) and every
// data set folder. Instance() answers an installed creator's object first.
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <string>
#include <vector>

class GlobalNetworkInfo;
class QWidget;
class QXFileSystem;

class GuiDatasetCenter : public CQXAdaptorBase {
public:
    static GuiDatasetCenter* Instance();

    const char* GetDllKey() const override;

    // The names offered: the workspace's configuration root folder first, then the data sets.
    static std::vector<std::string> GetChoices();
    // Lets the user choose two data sets; first comes in as the preferred one ("*": none) and goes
    // out as the choice. False when cancelled or without a workspace.
    virtual bool PickTwoDataSets(QWidget* parent, std::string& first, std::string& second, void* unused, int mode);
    virtual int DataSetValues(int a, int b, QXFileSystem* fileSystem, GlobalNetworkInfo* model);
};
