/*
 * Registers the event classes with the type system, none with attributes; DoReclaim sends one of
 * them, CReclaimEvent, when a pooled entity is reused.
 */
#include <Tarvel/EntityEvent.h>

// clang-format off
TARVEL_REGISTER(CBaseEvent) {}
TARVEL_REGISTER(CReclaimEvent) {}
TARVEL_REGISTER(CChangeAnimState) {}
TARVEL_REGISTER(CSerializerEvent) {}
TARVEL_REGISTER(CInteractionEvent) {}
TARVEL_REGISTER(CUseEvent) {}
TARVEL_REGISTER(CDamageEvent) {}
TARVEL_REGISTER(CSafeAreaEvent) {}
TARVEL_REGISTER(CConfigSafeAreaEvent) {}
TARVEL_REGISTER(CShouldCollideEvent) {}
TARVEL_REGISTER(CTriggerEvent) {}
TARVEL_REGISTER(CPunchEventEvent) {}
// clang-format on
