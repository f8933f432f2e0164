#pragma once

#include <httplib.h>

#include <atomic>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

/// Plays the person at the browser for a sign-in: fetches the service's sign-in page, fills its form (or
/// presses Cancel, or walks away) and follows the redirect back to the game's loopback listener, on a
/// thread of its own as a real browser would be. `Opener()` is what the sign-in is given to open pages.
class TestBrowser {
public:
    enum class E_Answer { NONE = 0, SIGN_IN, CANCEL, WALK_AWAY };

    ~TestBrowser() {
        for (std::thread& visit : _listVisit) {
            visit.join();
        }
    }

    /// The next pages are answered so; signing in as this name and e-mail.
    void Answer(E_Answer eAnswer_, std::string strName_ = {}, std::string strEmail_ = {}) {
        _eAnswer = eAnswer_;
        _strName = std::move(strName_);
        _strEmail = std::move(strEmail_);
    }
    [[nodiscard]] std::function<bool(const std::string&)> Opener() {
        return [this](const std::string& strUrl_) {
            ++_nOpened;
            _listVisit.emplace_back([this, strUrl_, eAnswer = _eAnswer, name = _strName, email = _strEmail] {
                Visit(strUrl_, eAnswer, name, email);
            });
            return true;
        };
    }
    [[nodiscard]] int pagesOpened() const { return _nOpened; }
    /// What the game's listener answered the redirect with (0 until then).
    [[nodiscard]] int callbackStatus() const { return _nCallbackStatus; }

    /// The hidden fields of a page's form.
    static httplib::Params HiddenFields(const std::string& strPage_) {
        httplib::Params fields;
        const std::regex hidden(R"re(<input type="hidden" name="([^"]+)" value="([^"]*)">)re");
        for (std::sregex_iterator it(strPage_.begin(), strPage_.end(), hidden), end; it != end; ++it) {
            fields.emplace((*it)[1].str(), Unescape((*it)[2].str()));
        }
        return fields;
    }

private:
    static std::string Unescape(std::string strText_) {
        for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
                 {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}}) {
            for (std::size_t at = strText_.find(from); at != std::string::npos;
                 at = strText_.find(from, at + 1)) {
                strText_.replace(at, from.size(), to);
            }
        }
        return strText_;
    }

    void Visit(const std::string& strUrl_, E_Answer eAnswer_, const std::string& strName_,
               const std::string& strEmail_) {
        if (eAnswer_ == E_Answer::WALK_AWAY) {
            return;
        }
        const std::size_t pathStart = strUrl_.find('/', strUrl_.find("://") + 3);
        httplib::Client service(strUrl_.substr(0, pathStart));
        const httplib::Result page = service.Get(strUrl_.substr(pathStart).c_str());
        if (!page || page->status != 200) {
            return;
        }
        httplib::Params form = HiddenFields(page->body);
        if (eAnswer_ == E_Answer::CANCEL) {
            form.emplace("cancel", "1");
        } else {
            form.emplace("name", strName_);
            form.emplace("email", strEmail_);
        }
        const httplib::Result redirect = service.Post("/oauth/authorize", form);
        if (!redirect || redirect->status != 302 || !redirect->has_header("Location")) {
            return;
        }
        const std::string location = redirect->get_header_value("Location");
        const std::size_t backStart = location.find('/', location.find("://") + 3);
        httplib::Client game(location.substr(0, backStart));
        const httplib::Result back = game.Get(location.substr(backStart).c_str());
        _nCallbackStatus = back ? back->status : -1;
    }

    E_Answer _eAnswer = E_Answer::SIGN_IN;
    std::string _strName;
    std::string _strEmail;
    std::atomic<int> _nOpened{0};
    std::atomic<int> _nCallbackStatus{0};
    std::vector<std::thread> _listVisit;
};

} // namespace test_support
