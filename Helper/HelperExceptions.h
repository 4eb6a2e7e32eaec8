// Exceptions of the Helper classes.
#pragma once

#include <exception>

namespace Helper {

// Thrown (by value) for a size or argument a Helper class cannot take.
class CExceptionInvalidParameter : public std::exception
{
public:
    const char* what() const noexcept override
    {
        return "System error: Invalid parameter detected.";
    }
};

}  // namespace Helper
