/*
 * Translates analytics events into the calls of four service clients, each sender with its own
 * choice of kinds, names and argument shapes. SendEvent runs a switch inside Guarded, reads the
 * needed values by key, encodes them as JSON and hands them to the sender's ClientCallLog. A kind
 * without a case in a sender produces no call there. The Init methods report the start of a
 * session, and two of them take the user id from the profile in the world. Conversions throw on
 * values they cannot read, so a call whose arguments fail to build is not logged.
 */
#include "services/analytics/service_senders.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include <fmt/format.h>

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "data/database/tutorial_tables.h"
#include "services/analytics/json_text.h"

namespace Tarvex::Client {

namespace Attr = CustomEventAttr;
using T = CustomEventTypes;

namespace {

/// The parameters of a named event: each an integer (i) or a text (t) read from the event.
class Params {
public:
    // Keeps a reference, so the event data must outlive this object; here it is built and used up
    // within one Send.
    explicit Params(const EventData& data) : data_(data) {}
    // Writes an unquoted JSON number. A text "12" becomes 12, a float is rounded, an enumeration
    // gives its number, and a text that is no integer throws.
    Params& I(std::string_view key) {
        return Put(key, std::to_string(AsInt(AnalyticsSender::GetEventParam(key, data_))));
    }
    Params& Tx(std::string_view key) {
        return Put(key, Json::Quote(AsText(AnalyticsSender::GetEventParam(key, data_))));
    }
    std::string Json() const { return writer_.str(); }

private:
    // Returns the object itself so that reads can be chained; the order of the chain is the order
    // of keys in the JSON.
    Params& Put(std::string_view key, std::string_view json) {
        writer_.Raw(key, json);
        return *this;
    }
    const EventData& data_;
    Json::ObjectWriter writer_;
};

std::string Text(std::string_view key, const EventData& data) {
    return AsText(AnalyticsSender::GetEventParam(key, data));
}
int32_t Int(std::string_view key, const EventData& data) { return AsInt(AnalyticsSender::GetEventParam(key, data)); }

// Joins values that are already JSON, so a text has to go through Q first: the values 1 and Q("a")
// give [1,"a"].
std::string Args(std::initializer_list<std::string> values) {
    std::string json = "[";
    for (const auto& value : values) {
        if (json.size() > 1) json += ',';
        json += value;
    }
    return json + "]";
}

std::string Q(std::string_view text) { return Json::Quote(text); }

/// The price turned into text and back, as the platform does: a text that is no number throws.
float PriceThroughText(const EventData& data) {
    // A float price is printed with the shortest digits that read back as the same float, so 4.99
    // passes through unchanged. A boolean becomes "True" and throws.
    const std::string text = Text(Attr::REAL_PAYMENT_IN_APP_PRICE, data);
    float price = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    if (error != std::errc() || end != text.data() + text.size()) throw std::runtime_error("the price is no number");
    return price;
}

// The profile index in decimal; the event analytics and crash senders share it and so report the
// same user id.
std::string UserIdText(ClientWorld& world) { return std::to_string(world.Profile().index()); }

}  // namespace

// User id and level are logged before startSession, so the session opens with both known. Send has
// no case for SessionStart; the start is reported from here, and that kind serves as the label
// given to Guarded.
void EventAnalyticsSender::Init() {
    Guarded("EventAnalytics", T::SessionStart, [&] {
        client_.Call("setUserId", Args({Q(UserIdText(world_))}));
        client_.Call("setCurrentLevel", Args({std::to_string(world_.Profile().Level().level())}));
        client_.Call("startSession");
    });
}

void EventAnalyticsSender::SendEvent(CustomEventTypes eventType, const EventData& eventData) {
    Guarded("EventAnalytics", eventType, [&] { Send(eventType, eventData); });
}

void EventAnalyticsSender::Send(CustomEventTypes eventType, const EventData& data) {
    // Without parameters the second argument is the JSON value null, not an empty object.
    const auto custom = [&](std::string_view name, const Params* params = nullptr) {
        client_.Call("customEvent", Args({Q(name), params ? params->Json() : "null"}));
    };
    // The parameters are all read before the call is made, so a value that fails to convert throws
    // without leaving a partial event in the log.
    const auto named = [&](std::string_view name, auto build) {
        Params params(data);
        build(params);
        custom(name, &params);
    };
    switch (eventType) {
        case T::TutorialStep: {
            // The first and the last reported steps have codes of their own: 1 is sent as -1 and
            // 16 as -2, while a step such as 5 is sent as 5.
            int32_t step = Int(Attr::TUTORIAL_STEP, data);
            if (step == 1)
                step = -1;
            else if (step == 16)
                step = -2;
            client_.Call("tutorial", Args({std::to_string(step)}));
            break;
        }
        case T::SessionEnd: client_.Call("endSession"); break;
        case T::LevelUp: {
            // The level for setCurrentLevel and the balances come from the profile at the time of
            // sending, while the level passed to levelUp comes from the event. The two levels
            // agree only if the profile was updated before the event was sent.
            ProfileInstance& profile = world_.Profile();
            client_.Call("setCurrentLevel", Args({std::to_string(profile.Level().level())}));
            const std::string balances =
                Json::ObjectWriter()
                    .Raw("Soft", std::to_string(profile.Stock().GetCount(Database::CurrencyType::Soft)))
                    .Raw("Hard", std::to_string(profile.Stock().GetCount(Database::CurrencyType::Hard)))
                    .str();
            client_.Call("levelUp", Args({std::to_string(Int(Attr::LEVEL_UP, data)), balances}));
            break;
        }
        case T::RealPayment:
            // The arguments are positional: transaction id, price, product name, currency. The
            // price is a bare number and the other three are strings.
            client_.Call("realPayment",
                         Args({Q(Text(Attr::REAL_PAYMENT_TRANSACTION_ID, data)),
                               fmt::format("{}", PriceThroughText(data)), Q(Text(Attr::REAL_PAYMENT_IN_APP_NAME, data)),
                               Q(Text(Attr::REAL_PAYMENT_IN_APP_CURRENCY_ISO_CODE, data))}));
            break;
        case T::CurrencyEarn:
            // One event makes two calls. The accrual is logged before the named event is built, so
            // a value that fails to convert below leaves the accrual line in place.
            client_.Call("currencyAccrual", Args({std::to_string(Int(Attr::CURRENCY_AMOUNT, data)),
                                                  Q(Text(Attr::CURRENCY_TYPE, data)), Q("earned")}));
            // Arena and rating are sent as strings here, unlike in Battle_start and most of the
            // events below, where they are numbers.
            named("Earned_currency", [](Params& p) {
                p.Tx(Attr::CURRENCY_TYPE)
                    .I(Attr::CURRENCY_AMOUNT)
                    .Tx(Attr::CURRENCY_SOURCE_TYPE)
                    .Tx(Attr::CURRENCY_SOURCE_ID)
                    .Tx(Attr::USER_ARENA)
                    .Tx(Attr::USER_RATING);
            });
            break;
        case T::CurrencySpend:
            // The amount is sent without its sign, -250 as 250, and the word "purchased" tells it
            // from an earning. Widening to 64 bits first matters for the lowest 32-bit value,
            // whose absolute value does not fit in 32 bits.
            client_.Call("currencyAccrual", Args({std::to_string(std::abs(int64_t{Int(Attr::CURRENCY_AMOUNT, data)})),
                                                  Q(Text(Attr::CURRENCY_TYPE, data)), Q("purchased")}));
            break;
        case T::CompleteRegistration: custom("Complete_registration"); break;
        case T::FirstLoadComplete: custom("First_load_complete"); break;
        case T::BattleStart:
            named("Battle_start", [](Params& p) { p.I(Attr::USER_ARENA).I(Attr::USER_RATING).I(Attr::BATTLE_NUMBER); });
            break;
        case T::BattleEnd:
            // Result and rival are strings, the rest integers. "Soft" has no constant among the
            // keys, so the event must store the amount under exactly that text.
            named("Battle_end", [](Params& p) {
                p.Tx(Attr::BATTLE_RESULT)
                    .I(Attr::HERO_ID)
                    .I(Attr::HERO_LEVEL)
                    .I(Attr::STARS_GET)
                    .I(Attr::BATTLE_TIME)
                    .I(Attr::BATTLE_NUMBER)
                    .I(Attr::RATING_RESULT)
                    .I(Attr::USER_RATING)
                    .I(Attr::USER_ARENA)
                    .I(Attr::REWARD_ID)
                    .I("Soft")
                    .Tx(Attr::RIVAL);
            });
            break;
        case T::CardUsed:
            named("Card_used", [](Params& p) {
                p.I(Attr::CARD_ID).I(Attr::CARD_LEVEL).I(Attr::USER_ARENA).I(Attr::BATTLE_NUMBER).I(Attr::USER_RATING);
            });
            break;
        case T::SkillUsed:
            named("Skill_used", [](Params& p) {
                p.I(Attr::SKILL_ID)
                    .I(Attr::HERO_ID)
                    .I(Attr::HERO_LEVEL)
                    .I(Attr::USER_ARENA)
                    .I(Attr::BATTLE_NUMBER)
                    .I(Attr::USER_RATING);
            });
            break;
        case T::ChestOpen:
            // The source type is read as text, so an enumeration stored there is reported by its
            // name, while the chest id is reported as a number.
            named("Chest_open", [](Params& p) {
                p.I(Attr::CHEST_ID).I(Attr::USER_ARENA).Tx(Attr::CHEST_SOURCE_TYPE).I(Attr::USER_RATING);
            });
            break;
        case T::ChestStart:
            named("Chest_start", [](Params& p) { p.I(Attr::CHEST_ID).I(Attr::USER_ARENA).I(Attr::USER_RATING); });
            break;
        case T::ChestSpeedUp:
            // CHEST_TIME_TO_OPEN reads the key "time", the same entry that TIME would read.
            named("Chest_speedup", [](Params& p) {
                p.I(Attr::CHEST_ID)
                    .I(Attr::CHEST_COST)
                    .I(Attr::USER_ARENA)
                    .I(Attr::CHEST_TIME_TO_OPEN)
                    .I(Attr::USER_RATING);
            });
            break;
        case T::CardReceive:
            // The source id must read as an integer here, though Earned_currency takes the same
            // "source_id" key as text. A source id made of letters works there and throws here.
            named("Card_receive", [](Params& p) {
                p.I(Attr::CARD_ID)
                    .Tx(Attr::CARD_TYPE)
                    .I(Attr::CARD_AMOUNT)
                    .Tx(Attr::CARD_SOURCE_TYPE)
                    .I(Attr::CARD_SOURCE_ID)
                    .I(Attr::USER_ARENA)
                    .Tx(Attr::CARD_NEW_CARD)
                    .I(Attr::USER_RATING);
            });
            break;
        // The event name is split into two literals because a hex escape takes in every hex digit
        // after it: joined up, the "a" of "ard" would become part of \xA1.
        case T::CardUpgrade:
            // The first letter is the Cyrillic capital Es (U+0421): the service knows the event by this name.
            named(
                "\xD0\xA1"
                "ard_upgrade",
                [](Params& p) {
                    p.I(Attr::CARD_ID)
                        .Tx(Attr::CARD_TYPE)
                        .I(Attr::CARD_NEW_LEVEL)
                        .I("Soft")
                        .I(Attr::CARD_AMOUNT)
                        .I(Attr::USER_ARENA)
                        .I(Attr::USER_RATING);
                });
            break;
        case T::SoftExchange:
            named("Soft_exchange", [](Params& p) { p.I("Soft").I("Hard").I(Attr::USER_ARENA).I(Attr::USER_RATING); });
            break;
        case T::HeroBuy:
            // The price amount and the rating go out as strings, while the hero and the arena are
            // numbers.
            named("Hero_buy", [](Params& p) {
                p.I(Attr::HERO_ID)
                    .I(Attr::USER_ARENA)
                    .Tx(Attr::CURRENCY_TYPE)
                    .Tx(Attr::CURRENCY_AMOUNT)
                    .Tx(Attr::USER_RATING);
            });
            break;
        case T::HeroUpgrade:
            named("Hero_upgrade", [](Params& p) {
                p.I(Attr::HERO_ID).I(Attr::USER_ARENA).I(Attr::HERO_NEW_LEVEL).I("Soft").I(Attr::USER_RATING);
            });
            break;
        case T::BattlePassReward:
            named("Battle_Pass_Reward", [](Params& p) {
                p.I(Attr::USER_ARENA)
                    .I(Attr::SEASON_ID)
                    .I(Attr::REWARD_ID)
                    .Tx(Attr::BP_REWARD_TYPE)
                    .I(Attr::AMOUNT)
                    .I(Attr::BP_REWARD_ORDER)
                    .Tx(Attr::BP_TYPE);
            });
            break;
        case T::ArenaReward:
            // USER_ARENA and ARENA_NUMBER are separate values of the event, and both have to be
            // present as integers.
            named("Arena_Reward", [](Params& p) {
                p.I(Attr::USER_ARENA)
                    .I(Attr::REWARD_ID)
                    .Tx(Attr::ARENA_REWARD_TYPE)
                    .I(Attr::AMOUNT)
                    .I(Attr::USER_RATING)
                    .I(Attr::ARENA_REWARD_ORDER)
                    .I(Attr::ARENA_NUMBER);
            });
            break;
        case T::ArenaOpen:
            // Carries both the arena's number and its id. The attribution sender handles the same
            // kind but looks at the number alone.
            named("Arena_Open", [](Params& p) { p.I(Attr::ARENA_NUMBER).I(Attr::ARENA_ID).I(Attr::USER_RATING); });
            break;
        case T::NameChosen: named("Name_chosen", [](Params& p) { p.Tx(Attr::USER_NAME); }); break;
        case T::InAppPurchase:
            // Positional again: id, type, amount, price, currency. Amount and price go through
            // AsInt, so a fractional float is rounded, 2.5 to 3, unlike the price of RealPayment,
            // which keeps its fraction.
            client_.Call("inAppPurchase", Args({Q(Text(Attr::PURCHASE_ID, data)), Q(Text(Attr::PURCHASE_TYPE, data)),
                                                std::to_string(Int(Attr::PURCHASE_AMOUNT, data)),
                                                std::to_string(Int(Attr::PURCHASE_PRICE, data)),
                                                Q(Text(Attr::PURCHASE_CURRENCY, data))}));
            break;
        case T::LocalesLoaded: named("Locales_loaded", [](Params& p) { p.Tx(Attr::LANGUAGE); }); break;
        case T::BinaryDomainRead: named("Binary_domain_read", [](Params& p) { p.Tx(Attr::BINARY_DOMAIN); }); break;
        case T::RatingVsRating:
            named("Rating_vs_rating",
                  [](Params& p) { p.I(Attr::USER_ARENA).I(Attr::USER_RATING).I(Attr::ENEMY_RATING).Tx(Attr::RIVAL); });
            break;
        // An empty builder gives {} as the parameters, whereas the events sent through custom
        // alone, such as Battle_next, give null.
        case T::AdvertisingOpened: named("Advertising_start", [](Params&) {}); break;
        case T::RateUsWindowOpened:
            // Read as text, so a boolean arrives as the string "True" or "False" and not as a JSON
            // boolean.
            named("Rate_us_window_opened", [](Params& p) { p.Tx(Attr::LIKE_PRESSED_RSW); });
            break;
        case T::AdvertisingFinished:
            named("Advertising_finished", [](Params& p) { p.Tx(Attr::ADVERTISING_WATCHED); });
            break;
        case T::AdvertisingReward: named("Advertising_reward", [](Params& p) { p.Tx(Attr::ADVERTISING_TYPE); }); break;
        case T::BundlesStartLoadingClick: named("Bundles_load_click", [](Params&) {}); break;
        case T::BundlesLoadingFinished: named("Bundles_loading_finished", [](Params&) {}); break;
        case T::BundlesCheckSizeToLoad:
            named("Bundles_size_to_load", [](Params& p) { p.Tx(Attr::BUNDLES_SIZE_TO_LOAD); });
            break;
        case T::BattleLoaded:
            // The same three numbers as Battle_start, followed by who or what started the battle
            // as a string.
            named("Battle_loaded", [](Params& p) {
                p.I(Attr::USER_ARENA).I(Attr::USER_RATING).I(Attr::BATTLE_NUMBER).Tx(Attr::BATTLE_STARTED_BY);
            });
            break;
        case T::BattleGoToMenu: custom("Battle_go_to_menu"); break;
        case T::BattleNext: custom("Battle_next"); break;
        case T::MenuLoaded: custom("Menu_loaded"); break;
        case T::MenuBattleClicked: named("Menu_om_battle_click", [](Params& p) { p.I(Attr::BATTLE_NUMBER); }); break;
        case T::OnBoardingStep: named("Onboarding_step", [](Params& p) { p.Tx(Attr::ON_BOARDING_STEP); }); break;
        // Kinds such as SessionStart, FirstPayment, FirstOpen, Login and ArenaReached end here and
        // log nothing through this sender.
        default: break;
    }
}

AttributionSender::AttributionSender(ClientCallLog client, AttributionTokens tokens)
    : client_(std::move(client)), tokens_(std::move(tokens)) {
    // Runs on construction, so the environment line precedes any trackEvent of this sender. It
    // uses the member client_, because the parameter has already been moved from.
    client_.Call("setEnvironment", Args({Q("production")}));
}

// Logs one object holding the token and, if given, the details. The extra text must be a finished
// JSON object, since it is inserted unquoted; an empty one leaves the "details" key out.
void AttributionSender::Track(const std::string& token, std::string_view extraJson) const {
    Json::ObjectWriter event;
    event.Raw("token", Json::Quote(token));
    if (!extraJson.empty()) event.Raw("details", extraJson);
    client_.Call("trackEvent", Args({event.str()}));
}

void AttributionSender::SendEvent(CustomEventTypes eventType, const EventData& data) {
    Guarded("Attribution", eventType, [&] {
        switch (eventType) {
            case T::TutorialStep: {
                // Steps 1 and 16 each have a token; a step in between is read but tracks nothing.
                const int64_t step = AsInt64(GetEventParam(Attr::TUTORIAL_STEP, data));
                if (step == 1) Track(tokens_.tutorialStart);
                if (step == 16) Track(tokens_.tutorialFinished);
                break;
            }
            case T::RealPayment: {
                // Parsed as a double, not through PriceThroughText, so a price held as the text
                // "1234567.89" keeps digits that a float would lose.
                const std::string price = Text(Attr::REAL_PAYMENT_IN_APP_PRICE, data);
                double revenue = 0;
                const auto [end, error] = std::from_chars(price.data(), price.data() + price.size(), revenue);
                if (error != std::errc() || end != price.data() + price.size())
                    throw std::runtime_error("the price is no number");
                // Revenue is a bare JSON number, while the currency and the transaction id are
                // quoted.
                Track(tokens_.realPayment,
                      Json::ObjectWriter()
                          .Raw("revenue", fmt::format("{}", revenue))
                          .Raw("currency", Q(Text(Attr::REAL_PAYMENT_IN_APP_CURRENCY_ISO_CODE, data)))
                          .Raw("transactionId", Q(Text(Attr::REAL_PAYMENT_TRANSACTION_ID, data)))
                          .str());
                break;
            }
            case T::FirstPayment:
                GetEventParam(Attr::REAL_PAYMENT_IN_APP_PRICE, data);
                GetEventParam(Attr::REAL_PAYMENT_IN_APP_CURRENCY_ISO_CODE, data);
                // Unlike the RealPayment call, the details hold the transaction id alone, with no
                // revenue or currency.
                Track(
                    tokens_.firstPayment,
                    Json::ObjectWriter().Raw("transactionId", Q(Text(Attr::REAL_PAYMENT_TRANSACTION_ID, data))).str());
                break;
            case T::Login: Track(tokens_.login); break;
            case T::CompleteRegistration: Track(tokens_.registration); break;
            case T::ArenaOpen: {
                const auto number = static_cast<uint8_t>(AsInt(GetEventParam(Attr::ARENA_NUMBER, data)));
                // Arenas 1 to 3 map to entries 0 to 2. The lower bound keeps 0 from becoming index
                // -1, and arena 4 and above track nothing.
                if (number >= 1 && number <= 3) Track(tokens_.arenaReached[number - 1]);
                break;
            }
            default: break;
        }
    });
}

// The init call is made once, guarded by the flag, while activateApp is logged each time. Starting
// with the flag unset, two runs log init, activateApp, activateApp.
void SocialEventsSender::Init() {
    if (!initialised_) {
        client_.Call("init");
        initialised_ = true;
    }
    client_.Call("activateApp");
}

void SocialEventsSender::SendEvent(CustomEventTypes eventType, const EventData& data) {
    Guarded("SocialEvents", eventType, [&] {
        // Packs every entry of the event into one object, in the order of insertion. Values go
        // through Json::Value, so an enumeration appears as its number here, not as the name that
        // Text would give. Being a lambda, it costs nothing for kinds that do not call it.
        const auto whole = [&] {
            Json::ObjectWriter all;
            for (const auto& [key, value] : data.entries()) all.Add(key, value);
            return all.str();
        };
        switch (eventType) {
            case T::TutorialStep:
                // The end of the tutorial is the one step reported; it carries null for the value
                // and an empty object for the parameters.
                if (AsInt64(GetEventParam(Attr::TUTORIAL_STEP, data)) == 16) {
                    client_.Call("logAppEvent", Args({Q("tutorial_completed"), "null", "{}"}));
                }
                break;
            case T::RealPayment:
                // The price and the currency are passed as arguments of their own, and the full
                // set of entries follows as the parameters.
                client_.Call("logPurchase",
                             Args({fmt::format("{}", AsFloat(GetEventParam(Attr::REAL_PAYMENT_IN_APP_PRICE, data))),
                                   Q(Text(Attr::REAL_PAYMENT_IN_APP_CURRENCY_ISO_CODE, data)), whole()}));
                break;
            case T::ArenaReached: client_.Call("logAppEvent", Args({Q("arena_reached"), "null", whole()})); break;
            default: break;
        }
    });
}

void CrashAnalyticsSender::Init() {
    Guarded("CrashAnalytics", T::SessionStart, [&] {
        // Quoted once and used in all three calls, so the crash reports, the analytics user and
        // the user property carry the same id.
        const std::string id = Q(UserIdText(world_));
        client_.Call("setCrashUserId", Args({id}));
        client_.Call("setUserId", Args({id}));
        client_.Call("setUserProperty", Args({Q("user_id"), id}));
    });
}

void CrashAnalyticsSender::SendEvent(CustomEventTypes eventType, const EventData& data) {
    Guarded("CrashAnalytics", eventType, [&] {
        // Reads the profile when called, so kinds without a case do not touch it.
        const auto userId = [&] { return UserIdText(world_); };
        switch (eventType) {
            case T::TutorialStep: {
                const int32_t step = Int(Attr::TUTORIAL_STEP, data);
                // Steps 1 and 16 log two lines, the milestone and then the general step event
                // below; other steps log the general one alone.
                if (step == 16) client_.Call("logEvent", Args({Q("tutorial_complete")}));
                if (step == 1) client_.Call("logEvent", Args({Q("tutorial_begin")}));
                // The event name ends in the step's enumerator name. For a number without a name,
                // EventEnum::Of falls back to its digits, so step 99 would give tutorial_step_99.
                const std::string name = EventEnum::Of(static_cast<Database::AnalyticTutorialStep>(step)).name;
                // The step goes out as a quoted string here, while the event analytics sender
                // sends it as a number.
                client_.Call("logEvent",
                             Args({Q("tutorial_step_" + name), Json::ObjectWriter()
                                                                   .Raw("user_id", Q(userId()))
                                                                   .Raw("tutorial_step", Q(std::to_string(step)))
                                                                   .str()}));
                break;
            }
            case T::RealPayment:
            case T::FirstPayment: {
                // Both payment kinds share these parameters and differ in the event name. The
                // price is widened from float to double before printing, which shows the float's
                // exact neighbour: 4.99 held as a float prints as 4.989999771118164.
                const std::string params =
                    Json::ObjectWriter()
                        .Raw("user_id", Q(userId()))
                        .Raw(Attr::REAL_PAYMENT_TRANSACTION_ID, Q(Text(Attr::REAL_PAYMENT_TRANSACTION_ID, data)))
                        .Raw(Attr::REAL_PAYMENT_IN_APP_PRICE,
                             fmt::format("{}", static_cast<double>(
                                                   AsFloat(GetEventParam(Attr::REAL_PAYMENT_IN_APP_PRICE, data)))))
                        .Raw(Attr::REAL_PAYMENT_IN_APP_NAME, Q(Text(Attr::REAL_PAYMENT_IN_APP_NAME, data)))
                        .Raw(Attr::REAL_PAYMENT_IN_APP_CURRENCY_ISO_CODE,
                             Q(Text(Attr::REAL_PAYMENT_IN_APP_CURRENCY_ISO_CODE, data)))
                        .str();
                client_.Call("logEvent",
                             Args({Q(eventType == T::RealPayment ? "real_payment" : "first_payment"), params}));
                break;
            }
            default: break;
        }
    });
}

}  // namespace Tarvex::Client
