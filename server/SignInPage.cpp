/*
 * Builds the sign-in page as one string: fixed head, optional notice, form, fixed tail. The
 * request's own fields travel through the form as hidden inputs, so the post to /oauth/authorize
 * brings them back beside the name and e-mail. Notice and field values pass through the escaping
 * step on their way in.
 */
#include "server/SignInPage.h"

namespace server {

namespace {

constexpr const char* HEAD = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>Sign in to Glintra</title>
<style>
body{font-family:sans-serif;background:#2b2346;color:#f4f0ff;display:flex;justify-content:center;padding-top:10vh}
main{background:#3d3262;padding:2em;border-radius:12px;min-width:18em}
label{display:block;margin:.8em 0 .3em}input[type=text],input[type=email]{width:100%;padding:.5em;box-sizing:border-box}
.row{margin-top:1.4em;display:flex;gap:1em}button{padding:.6em 1.2em}.notice{color:#ffb3b3}
</style></head><body><main>
)";

constexpr const char* TAIL = "</main></body></html>\n";

} // namespace

std::string SignInPage::Render(const AuthorizeRequest& request_, const std::string& strNotice_) {
    std::string strPage = HEAD;
    strPage += "<h1>Sign in to Glintra</h1>\n";
    if (!strNotice_.empty()) {
        strPage += "<p class=\"notice\">" + Escape(strNotice_) + "</p>\n";
    }
    strPage += "<form method=\"post\" action=\"/oauth/authorize\">\n";
    // Only the values are escaped; the names are written as they are, so they must hold no markup
    // characters.
    for (const auto& [strName, strValue] : request_.CarriedFields()) {
        strPage += "<input type=\"hidden\" name=\"" + strName + "\" value=\"" + Escape(strValue) + "\">\n";
    }
    // The formnovalidate attribute lets Cancel submit while the required inputs are still empty,
    // and "cancel" is sent only when that button is pressed. The length limits bind the browser,
    // not whoever handles the post.
    strPage +=
        "<label for=\"name\">Name</label><input type=\"text\" id=\"name\" name=\"name\" maxlength=\"64\" "
        "required autofocus>\n"
        "<label for=\"email\">E-mail</label><input type=\"email\" id=\"email\" name=\"email\" "
        "maxlength=\"254\" required>\n"
        "<div class=\"row\"><button type=\"submit\">Sign in</button>"
        "<button type=\"submit\" name=\"cancel\" value=\"1\" formnovalidate>Cancel</button></div>\n"
        "</form>\n";
    return strPage + TAIL;
}

// Each input character is looked at once, so the ampersand of an inserted entity is not escaped
// again; escaping an already escaped text does change it. Bytes of multi-byte UTF-8 characters
// match no case and are copied unchanged.
std::string SignInPage::Escape(const std::string& strText_) {
    std::string strOut;
    strOut.reserve(strText_.size());
    for (const char c : strText_) {
        switch (c) {
        case '&':
            strOut += "&amp;";
            break;
        case '<':
            strOut += "&lt;";
            break;
        case '>':
            strOut += "&gt;";
            break;
        case '"':
            strOut += "&quot;";
            break;
        // Both kinds of quote are replaced, so the result fits an attribute quoted either way.
        case '\'':
            strOut += "&#39;";
            break;
        default:
            strOut += c;
        }
    }
    return strOut;
}

} // namespace server
