#pragma once
// The object serializer of a client task: it sends lists of strings of a
// data type to the sync server and fetches the reply strings of a request.
// The virtual slots are the transport's; a serializer over an ISyncTransport
// (TransportSerializer.h) serves the in-process host and any networked one.
//
// The typed members turn objects into strings and back: T must offer
// bool Write(std::string&) and bool Read(const std::string&), and be
// default-constructible. They are instantiated only for the types that use
// them.
#include <cstdio>
#include <list>
#include <memory>
#include <string>

#include <log4cpp/Category.hh>

template <class T, class S = std::string>
class RopBasicTypes {
public:
    virtual ~RopBasicTypes() = default;

    // Slot 0: the reply list of a request.
    virtual bool Fetch(std::list<S>& reply, const S& request) = 0;
    // Slot 1: one upload exchange of the strings.
    virtual bool Send(const std::list<S>& strings) = 0;
    // Slot 2: one upload exchange of a single string.
    virtual bool SendOne(const S& data) = 0;
    // Slots 3 and 4: the flagged forms; nothing here asks for more than the
    // plain forms give.
    virtual bool FetchFlagged(std::list<S>& reply, const S& request) { return Fetch(reply, request); }
    virtual bool SendFlagged(const std::list<S>& strings) { return Send(strings); }

    void SetDataType(int type) { m_dataType = type; }
    int GetDataType() const { return m_dataType; }
    const std::string& GetErrorText() const { return m_error; }
    void SetErrorText(const std::string& text) { m_error = text; }

    // Each object's text, then one send. A Write failure sends nothing.
    bool Write(const std::list<T*>& objects, bool flag)
    {
        std::list<S> strings;
        for (T* object : objects) {
            std::string text;
            if (!object || !object->Write(text)) {
                Fail("Failed to write '%d' type of data:count[%d]", static_cast<int>(objects.size()));
                return false;
            }
            strings.push_back(std::move(text));
        }
        return flag ? SendFlagged(strings) : Send(strings);
    }

    // One fetch, then each string as a new object appended to out. A string
    // that does not read ends the conversion and fails; what was converted
    // before it is dropped, so callers apply nothing of a failed read.
    bool Read(std::list<std::unique_ptr<T>>& out, const S& request, bool flag)
    {
        std::list<S> reply;
        if (!(flag ? FetchFlagged(reply, request) : Fetch(reply, request)))
            return false;
        std::list<std::unique_ptr<T>> made;
        for (const S& text : reply) {
            auto object = std::make_unique<T>();
            if (!object->Read(text)) {
                Fail("Failed to read '%d' type of data: count[%d]", static_cast<int>(reply.size()));
                return false;
            }
            made.push_back(std::move(object));
        }
        out.splice(out.end(), made);
        return true;
    }

protected:
    int m_dataType = 0;
    std::string m_error;

private:
    void Fail(const char* format, int count)
    {
        char buffer[255];
        std::snprintf(buffer, 254, format, m_dataType, count);
        m_error = buffer;
        log4cpp::Category::getInstance("gateway").info(m_error);
    }
};
