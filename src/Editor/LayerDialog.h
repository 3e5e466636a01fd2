#pragma once

#include <Tarvel/UI/RocketWindow.h>

/// The panel "layers", which holds whatever the document puts there; the editor only shows and hides it.
class CLayerDialog : public CRocketWindow
{
public:
    CLayerDialog() : CRocketWindow("layers") {}
};
