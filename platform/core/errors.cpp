#include "platform/core/errors.h"

namespace vlnoska {

EConvertError EConvertError::ForText(const std::string& text)
{
    return EConvertError("'" + text + "' is not a valid floating point value");
}

EZeroDivide::EZeroDivide() : EMathError("Floating point division by zero")
{
}
EInvalidOp::EInvalidOp() : EMathError("Invalid floating point operation")
{
}
EOverflow::EOverflow() : EMathError("Floating point overflow")
{
}

} // namespace vlnoska
