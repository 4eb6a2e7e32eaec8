// Standard output, the program's log, while the object lives.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

class CCapturedOutput {
public:
    CCapturedOutput() : m_pOld(std::cout.rdbuf(m_Stream.rdbuf())) {}
    ~CCapturedOutput() { std::cout.rdbuf(m_pOld); }
    std::string text() const { return m_Stream.str(); }

private:
    std::ostringstream m_Stream;
    std::streambuf* m_pOld;
};
