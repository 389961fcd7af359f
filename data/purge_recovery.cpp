#include "data/purge_recovery.h"

namespace fairlog {

RecoveryResult RecoverPurge(const std::string&) { return {}; }

}  // namespace fairlog
