/*
 * Forwards each entry of the two builder lists to the engine's exported function of the same name.
 * A code entry passes the address of its parameter, and SpellName and HintName pass the bytes'
 * pointer with their length as a 32-bit count.
 */
#include "engine_builder.h"

#include "morvantelisk.h"

namespace readers {

#define READERS_FORWARD_PLAIN(name)                                                                                    \
    void EngineBuilder::name() { ::name(); }
#define READERS_FORWARD_CODE(name)                                                                                     \
    void EngineBuilder::name(std::int32_t code) { ::name(&code); }
READERS_BUILDER_ENTRIES(READERS_FORWARD_PLAIN)
READERS_BUILDER_CODE_ENTRIES(READERS_FORWARD_CODE)
#undef READERS_FORWARD_PLAIN
#undef READERS_FORWARD_CODE

void EngineBuilder::SpellName(std::string_view bytes)
{
    ::SpellName(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

void EngineBuilder::HintName(std::string_view name)
{
    ::HintName(name.data(), static_cast<std::int32_t>(name.size()));
}

} // namespace readers
