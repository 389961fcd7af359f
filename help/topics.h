#pragma once
// The help topics, one table of screens each, numbered as on the topic menu.
#include "help/help_screen.h"

namespace fairlog {

HelpTopic HelpTopic2();
HelpTopic HelpTopic3();
HelpTopic HelpTopic4();
HelpTopic HelpTopic5();
HelpTopic HelpTopic6();
HelpTopic HelpTopic7();

}  // namespace fairlog
