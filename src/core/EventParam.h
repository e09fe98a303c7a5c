#pragma once
// The payload every listener of an event receives: up to two values and the event's name.
// What `data` and `data2` hold for each event is written beside the event's senders.
#include "core/EventValue.h"

#include <string>

struct EventParam {
    EventValue data;
    EventValue data2;
    std::string key;
};
