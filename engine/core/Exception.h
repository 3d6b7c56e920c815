#pragma once
// The exception kinds the framework raises. Each carries the message text exactly as the caller
// gave it; ArgumentException also carries the name of the offending argument.
#include <stdexcept>
#include <string>

namespace engine {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    // The short type name, as log lines print it ("InvalidOperationException").
    virtual const char* KindName() const noexcept { return "Exception"; }
};

#define ENGINE_DECLARE_EXCEPTION(Name, Base)                                                       \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
        const char* KindName() const noexcept override { return #Name; }                           \
    };

class ArgumentException : public Exception {
public:
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : Exception(message), _paramName(std::move(paramName)) {}
    const std::string& paramName() const noexcept { return _paramName; }
    const char* KindName() const noexcept override { return "ArgumentException"; }

private:
    std::string _paramName;
};

ENGINE_DECLARE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException)
ENGINE_DECLARE_EXCEPTION(ArgumentNullException, ArgumentException)
ENGINE_DECLARE_EXCEPTION(InvalidOperationException, Exception)
ENGINE_DECLARE_EXCEPTION(NotSupportedException, Exception)
ENGINE_DECLARE_EXCEPTION(KeyNotFoundException, Exception)
ENGINE_DECLARE_EXCEPTION(FormatException, Exception)
ENGINE_DECLARE_EXCEPTION(NullReferenceException, Exception)
ENGINE_DECLARE_EXCEPTION(MissingReferenceException, Exception)
ENGINE_DECLARE_EXCEPTION(InvalidCastException, Exception)
ENGINE_DECLARE_EXCEPTION(IOException, Exception)

// A broken data file (asset, scene, template, save): the message names the file, the object and
// the field, so the designer can find the fault.
class AssetException : public Exception {
public:
    AssetException(std::string file, std::string object, std::string field, std::string problem);
    const std::string& file() const noexcept { return _file; }
    const std::string& objectName() const noexcept { return _object; }
    const std::string& field() const noexcept { return _field; }
    const std::string& problem() const noexcept { return _problem; }
    const char* KindName() const noexcept override { return "AssetException"; }

private:
    std::string _file, _object, _field, _problem;
};

} // namespace engine
