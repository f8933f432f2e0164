/*
 * Feeds pieces of event stream text to the listener's parser and compares the events that come
 * out, and the text left in the buffer, with a table of cases. No connection is involved: the
 * parser works on a string it shortens as it goes.
 */
#include "platform/DatabaseListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Event = platform::DatabaseListener::ValueEvent;

// Changes the caller's buffer: finished events are removed from it and an unfinished tail stays.
std::vector<Event> Take(std::string& buffer_) {
    std::vector<Event> events;
    platform::DatabaseListener::TakeEvents(buffer_,
                                           [&events](const Event& event_) { events.push_back(event_); });
    return events;
}

TEST(DatabaseListener, StreamTextBecomesValuesAndErrors) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> values; // "!" marks an error
        std::string rest;
    };
    // A blank line ends an event. In the case with half of a third, the values 1 and 2 come out
    // and "event: put\nda" waits in the buffer for the rest.
    const std::vector<Case> cases{
        {"a put", "event: put\ndata: {\"path\":\"/\",\"data\":{\"lv\":3}}\n\n", {"{\"lv\":3}"}, ""},
        {"an empty node", "event: put\ndata: {\"path\":\"/\",\"data\":null}\n\n", {"null"}, ""},
        {"no space after the colon", "event:put\ndata:{\"path\":\"/\",\"data\":1}\n\n", {"1"}, ""},
        {"two in one piece, half of a third",
         "event: put\ndata: {\"data\":1}\n\nevent: put\ndata: {\"data\":2}\n\nevent: put\nda",
         {"1", "2"},
         "event: put\nda"},
        {"a keep-alive and a comment", "event: keep-alive\ndata: null\n\n: ping\n\n", {}, ""},
        {"the service ends it", "event: cancel\ndata: null\n\n", {"!"}, ""},
        {"a put that is not a value", "event: put\ndata: [1\n\n", {"!"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string buffer = c.text;
        std::vector<std::string> seen;
        for (const Event& event : Take(buffer)) {
            // An event with error text is reduced to "!", so the cases fix that an error occurs
            // but not its wording.
            seen.push_back(event.strError.empty() ? event.strRawJson : "!");
        }
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(buffer, c.rest);
    }
}

} // namespace
