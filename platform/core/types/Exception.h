#pragma once
// Exception: the one error type of the system; the message is UTF-8, Czech as the design words it.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error
{
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
    /// Name of the class for the technical details of the exception dialog.
    virtual const char* ClassName() const noexcept { return "Exception"; }
};

// A text that does not convert to the number or date a caller asked for.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EConvertError"; }
};

// A check of the system's own consistency that failed (an assertion of a form writer).
class EAssertionFailed : public Exception
{
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EAssertionFailed"; }
};
