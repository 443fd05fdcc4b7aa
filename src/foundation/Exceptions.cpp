#include "foundation/Exceptions.h"

#include <utility>

namespace OXU::System {

base_exception::base_exception(const char* category, std::string where, std::u16string message)
    : std::runtime_error(category), where_(std::move(where)), message_(std::move(message)) {}

base_exception::~base_exception() = default;

argument_null_exception::argument_null_exception(std::string where, std::u16string message)
    : base_exception("argument-null", std::move(where), std::move(message)) {}

xml_exception::xml_exception(std::string where, std::u16string message)
    : base_exception("serialization", std::move(where), std::move(message)) {}

argument_range_exception::argument_range_exception(std::string where, std::u16string message)
    : base_exception("argument-range", std::move(where), std::move(message)) {}

invalid_operation_exception::invalid_operation_exception(std::string where,
                                                         std::u16string message)
    : base_exception("invalid-operation", std::move(where), std::move(message)) {}

}  // namespace OXU::System
