/*
 * The default watch ignores events, leaves commands unchanged and lets ticks run.
 */
#include "shell/flight_watch.h"

namespace {
const FlightWatch NO_WATCH{
    [](unsigned, bool) {}, [] {}, [](Command&) { return true; }, [](const Move&) {}, [] { return true; }, [] {},
};
}  // namespace

Backend<FlightWatch> flight_watch(NO_WATCH);
