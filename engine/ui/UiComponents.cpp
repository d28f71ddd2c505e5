/*
 * Pairs component types with name strings in the ComponentTypes registry, one call per type. The
 * string is given apart from the C++ type, so a class can be renamed freely, while a changed
 * string breaks the content that uses it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/input/PickShape.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Engine
{

void RegisterUiComponents()
{
    ComponentTypes::Register<RectTransform>("RectTransform");
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<CanvasGroup>("CanvasGroup");
    ComponentTypes::Register<SafeArea>("SafeArea");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<Label>("Label");
    ComponentTypes::Register<Button>("Button");
    ComponentTypes::Register<Toggle>("Toggle");
    ComponentTypes::Register<Slider>("Slider");
    ComponentTypes::Register<RowLayout>("RowLayout");
    ComponentTypes::Register<ModelView>("ModelView");
    // Lives in engine/input, not engine/ui, but is registered along with the rest.
    ComponentTypes::Register<PickShape>("PickShape");
}

} // namespace Engine
