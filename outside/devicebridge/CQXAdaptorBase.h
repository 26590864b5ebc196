#pragma once
// The base of every centre. Besides its virtual operations a centre keeps a
// creator: a function that returns the object implementing the centre. The
// program installs creators into the centres it implements (GuiCenter,
// GuiRCCenter, QXContextHelper) before anything asks for them; from then on the
// centre's Instance() answers the creator's object instead of the base object.
class CQXAdaptorBase {
public:
    using Creator = CQXAdaptorBase* (*)();

    CQXAdaptorBase() = default;
    CQXAdaptorBase(const CQXAdaptorBase&) = delete;
    CQXAdaptorBase& operator=(const CQXAdaptorBase&) = delete;
    virtual ~CQXAdaptorBase();

    // The key and default name of the feature library behind the centre.
    virtual const char* GetDllKey() const;
    virtual const char* GetDefDllName() const;
    // Called once before the centre goes away.
    virtual void OnDestroy();
    // Frees what the centre holds for the open workspace; true when done.
    virtual bool Cleanup();

    void SetCreator(Creator creator) { m_creator = creator; }
    Creator GetCreator() const { return m_creator; }

private:
    Creator m_creator = nullptr;
};

// The object a centre's Instance() answers: the creator's object when one is
// installed and is a T, else the base object itself.
template <class T> T* ResolveAdaptor(T& base)
{
    if (CQXAdaptorBase::Creator creator = base.GetCreator()) {
        if (T* impl = dynamic_cast<T*>(creator()))
            return impl;
    }
    return &base;
}
