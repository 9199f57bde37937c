/*
 * Appends each event to a log file as one line of JSON, opening the file anew for each call.
 */
#include "platform/services/analytics.h"

#include <fstream>

#include "platform/common/calendar.h"
#include "platform/common/log.h"
#include "platform/reflect/json.h"
#include "platform/scene/app.h"

namespace gloam {

void Analytics::Send(std::string_view event, std::initializer_list<std::pair<std::string_view, Node>> parameters) {
    Node line = Node::Map();
    line.Append("at", Node::Text(Calendar::Now().ToText()));
    line.Append("event", Node::Text(std::string(event)));
    Node& values = line.Append("parameters", Node::Map());
    for (const auto& [name, value] : parameters) values.Append(std::string(name), value);

    std::ofstream log(App::Options().dataFolder + "/analytics.log", std::ios::app);
    // endl flushes, so a failed write shows in the stream's state here, as does a file that would
    // not open.
    if (!(log << WriteJson(line) << std::endl)) Log::Warning("The event {0} could not be logged", event);
}

}  // namespace gloam
