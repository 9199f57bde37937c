// Every widget at once, for the source file of a screen.
#pragma once

#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/event_trigger.h"
#include "platform/widgets/fade_group.h"
#include "platform/widgets/image.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/recycling_list.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/selection.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/squarer.h"
#include "platform/widgets/toggle.h"
