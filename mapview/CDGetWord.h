#pragma once
// The host of the desktop text-capture control that the main frame drives
// (dispatch ids 2 to 8). No such control exists on this platform: Create
// fails, so the frame knows capture is off, and every call answers false.
#include <QString>

class QWidget;

class CDGetWord {
public:
    // The control's public class id.
    static constexpr const char* kClassId = "{B76310CA-8818-4F6B-AD39-46D16E02C2C6}";

    // False: the control cannot be made here.
    bool Create(QWidget* parent, int id);
    bool IsCreated() const { return false; }
    // The control's methods by dispatch id; none captures anything.
    bool Invoke(int dispatchId, long a = 0, long b = 0, long c = 0);
    // Id 7: the word at a screen point; never one here.
    bool GetWordAt(long x, long y, QString& word, long& offset);
};
