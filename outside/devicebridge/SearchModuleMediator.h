#pragma once
// What the search centre needs of the program: show a docking pane, open a
// chosen result, and the image of a result (so the search tree shows the
// object browser's images). The program implements it; the search centre
// keeps the pointer it is given and never deletes it.
class SearchModuleMediator {
public:
    virtual ~SearchModuleMediator() = default;

    virtual void ShowPane(int paneId) = 0;
    virtual void OpenResult(int resultType, int unused, const char* text) = 0;
    virtual int QueryFirstNumber() = 0;
    virtual int QuerySecondNumber() = 0;
    // -1 for none.
    virtual int GetResultImage(const char* text, int resultType) = 0;
};
