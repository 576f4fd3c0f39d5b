/*
 * Turns selected game events into JSON POSTs to an analytics endpoint. SendEvent chooses the
 * event, takes the shared fields from CreateObligatoryFields, appends what the event needs and
 * passes the finished body to SQLanaliticsRequest, which joins the base address and the path. An
 * advert goes through SendAdvert first, because its advertising identifier arrives in a callback.
 * Init must run before the first event: until then the test address and platform number 0 are in
 * use.
 */
#include "services/analytics/sql_sender.h"

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "data/database/binary_database.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/net/https_client.h"
#include "engine/platform/platform.h"
#include "services/analytics/json_text.h"

namespace Tarvex::Client {

namespace Attr = CustomEventAttr;

namespace {
// Paths have no leading slash, because the base addresses in the settings end in one.
constexpr std::string_view LOGIN = "v2/login", INSTALL = "v2/install", TUTORIALSTART = "v2/tutorial-start",
                           TUTORIALCOMPLITE = "v2/tutorial-complete", ADVERT = "v2/advert", PAYMENTS = "v2/payment",
                           LEVEL_X_REACHED = "v2/level-reached";

/// The body's object from its fields, which are written without the braces.
std::string Body(const std::string& fields) { return "{" + fields + "}"; }
}  // namespace

// The parameter is moved into settings_, so address_ must read the member. This works because
// settings_ is declared before address_ in the class, and members are initialised in that order.
SqlSender::SqlSender(ClientWorld& world, Engine::HttpsClient& https, AnalyticsEndpointSettings settings)
    : world_(world), https_(https), settings_(std::move(settings)), address_(settings_.test) {}

void SqlSender::Init() {
    address_ = settings_.production;
    platform_ = GOOGLE;
}

// Returns the inside of a JSON object without its braces, such as "pl":1,"game":3 followed by the
// version and uid, so that callers can append members before Body closes it. The uid is sent as
// text, while pl and game are plain numbers.
std::string SqlSender::CreateObligatoryFields() const {
    std::string fields = Json::ObjectWriter()
                             .Raw("pl", std::to_string(platform_))
                             .Raw("game", std::to_string(GAME))
                             .Raw("version", Json::Quote(Database::BinaryDatabase::Instance().appVersion()))
                             .Raw("uid", Json::Quote(std::to_string(world_.Profile().index())))
                             .str();
    fields.pop_back();  // the closing brace: callers add their own fields
    // Drops the opening brace; Body puts both back.
    return fields.substr(1);
}

void SqlSender::SendEvent(CustomEventTypes eventType, const EventData& data) {
    Guarded("SqlSender", eventType, [&] {
        // Built only for the events that are posted: SessionEnd may come while the world is being taken down.
        std::string fields;
        // Assigns rather than appends, so it has to run before the first add, which would
        // otherwise be overwritten.
        const auto common = [&] { fields = CreateObligatoryFields(); };
        // Starts with a comma, which is valid only because the common fields already stand before
        // it. The key is quoted here but the value is written as it comes, so texts must pass
        // through Json::Quote first: add("currency", Json::Quote("EUR")) appends
        // ,"currency":"EUR".
        const auto add = [&](std::string_view key, std::string_view json) {
            fields += ',';
            fields += Json::Quote(key);
            fields += ':';
            fields += json;
        };
        switch (eventType) {
            case CustomEventTypes::TutorialStep: {
                const int64_t step = AsInt64(GetEventParam(Attr::TUTORIAL_STEP, data));
                // Only steps 1 and 16 are posted; for the steps between them neither the profile
                // nor the database is read.
                if (step == 1 || step == 16) common();
                if (step == 16) SQLanaliticsRequest(Body(fields), TUTORIALCOMPLITE);
                if (step == 1) SQLanaliticsRequest(Body(fields), TUTORIALSTART);
                break;
            }
            case CustomEventTypes::LevelUp:
                // An exact match, not a threshold: with the target at 2, a LevelUp event carrying
                // 3 posts nothing.
                if (AsInt(GetEventParam(Attr::LEVEL_UP, data)) == targetLevelToSendEvent) {
                    common();
                    SQLanaliticsRequest(Body(fields), LEVEL_X_REACHED);
                }
                break;
            case CustomEventTypes::RealPayment:
                common();
                add("transaction_id", Json::Quote(AsText(GetEventParam(Attr::REAL_PAYMENT_TRANSACTION_ID, data))));
                add("price_usd", Json::Value(AsFloat(GetEventParam(Attr::REAL_PAYMENT_IN_APP_PRICE, data))));
                add("product_id", Json::Quote(AsText(GetEventParam(Attr::REAL_PAYMENT_IN_APP_NAME, data))));
                add("currency", Json::Quote(AsText(GetEventParam(Attr::REAL_PAYMENT_IN_APP_CURRENCY_ISO_CODE, data))));
                SQLanaliticsRequest(Body(fields), PAYMENTS);
                break;
            case CustomEventTypes::FirstOpen:
                common();
                SQLanaliticsRequest(Body(fields), INSTALL);
                break;
            case CustomEventTypes::Login:
                common();
                SQLanaliticsRequest(Body(fields), LOGIN);
                break;
            case CustomEventTypes::AdvertisingOpened:
                common();
                // The device's id, a separate value from the "AdvertisingId" that SendAdvert
                // appends.
                add("Aid", Json::Quote(world_.platform().Device().id));
                SendAdvert(std::move(fields));
                break;
            default: break;
        }
    });
}

// The lambda keeps its own copy of the fields, so the POST can be made after this call has
// returned.
void SqlSender::SendAdvert(std::string fields) {
    world_.platform().RequestAdvertisingId(*this, [this, fields](const Engine::AdvertisingIdAnswer& answer) {
        // The identifier itself stays out of the log: it follows the player across applications.
        Log::Error("advertisingId {} {}", answer.trackingEnabled ? "True" : "False", answer.error);
        SQLanaliticsRequest(Body(fields + ",\"AdvertisingId\":" + Json::Quote(answer.identifier)), ADVERT);
    });
}

void SqlSender::SQLanaliticsRequest(std::string body, std::string_view endPoint) {
    const std::string url = address_ + std::string(endPoint);
    https_.Post(*this, url, std::move(body), {"Content-Type: application/json"},
                [](const Engine::HttpsResponse& answer) {
                    // Status 0 stands for a transfer that brought no HTTP answer, and the reason
                    // is in error. Every other status, a 404 included, is logged with its body.
                    if (answer.status == 0) {
                        Log::Info("SqlSender : Error While Sending: {}", answer.error);
                    } else {
                        Log::Info("SqlSender : Received: {}", answer.body);
                    }
                });
}

}  // namespace Tarvex::Client
