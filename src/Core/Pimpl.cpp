/*
 * Exposes m_pimpl as an attribute, so that reflection can reach it.
 */
#include <Tarvel/Pimpl.h>

TARVEL_DESCRIBE(SPimplData) {}

TARVEL_DESCRIBE(SPimplSupport)
{
    TARVEL_ATTRIBUTE(m_pimpl);
}
