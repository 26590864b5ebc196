#pragma once
// An undoable map command. Do and Undo may be called alternately, starting
// with either state the constructor documents; calling the one that matches
// the present state does nothing.
namespace graphics {

class CXCmd {
public:
    virtual ~CXCmd();
    virtual bool Do() = 0;
    virtual bool Undo() = 0;
    virtual bool IsEmpty() const { return false; }
};

} // namespace graphics
