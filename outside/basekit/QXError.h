#pragma once
// The last error of an outside operation: a text and a code.
#include <string>

class QXError {
public:
    QXError() = default;
    QXError(std::string text, int code) : m_text(std::move(text)), m_code(code) {}

    const std::string& GetStr() const { return m_text; }
    int GetCode() const { return m_code; }
    bool IsEmpty() const { return m_text.empty() && m_code == 0; }

private:
    std::string m_text;
    int m_code = 0;
};
