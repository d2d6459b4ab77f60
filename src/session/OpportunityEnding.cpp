#include "session/OpportunityEnding.h"

#include "content/Catalogue.h"
#include "core/Numbers.h"
#include "core/VariantProfile.h"
#include "ending/Evaluation.h"
#include "session/EndingScreen.h"
#include "session/Session.h"

namespace qingwu {

namespace {

enum Button { Love = 0, Career = 1, Company = 2, Leave = 3 };

}  // namespace

OpportunityEnding::OpportunityEnding() : Screen("jiyujieju", Variant::Male, "机遇之结局", false) {
    addButton("继续", [this](Session& s) { continueLove(s); });
    addButton("继续", [this](Session& s) { continueCareer(s); });
    addButton("继续", [this](Session& s) { continueCompany(s); });
    addButton("离开", [this](Session& s) { leave(s); });
    showOnly(-1);
}

void OpportunityEnding::openFor(Session& session) {
    auto& screen = session.openScreen<OpportunityEnding>();
    session.block(screen.id());
    session.playSound(screenId(Variant::Male, ScreenRole::Main), "sound/jieju.mp3");
    const GameState* game = session.game();
    if (!game) return;
    if (game->partner == "你还没有女朋友") {
        session.showPicture(screen, "pict/aiqing02.p");
        session.showCaption(screen, "你还没有找到理想的女朋友哦，要加油噢！");
        screen.showOnly(Career);
    } else if (marries(*game)) {
        session.showPicture(screen, "pict/jiehun01.p");
        session.showCaption(screen,
                            "你用真诚的心与包容的爱，终于打动了你的女友，在你三十岁之际，步入婚姻的殿堂，恭喜你们结婚啦！");
        screen.showOnly(Love);
        session.lifeRecord().noteMilestone("marriage");
    } else {
        session.showPicture(screen, "pict/aiqing01.p");
        session.showCaption(screen,
                            "你已经有了女朋友，但还未彻底征服她的心，爱情机遇指数还不够哦，继续加油，希望有情人终成眷属！");
        screen.showOnly(Career);
    }
}

void OpportunityEnding::continueLove(Session& session) {
    session.showPicture(*this, "pict/jiehun02.p");
    session.showCaption(*this, "未来人生的路还很长，祝愿你们早生贵子，生活美满，相守相伴，白头到老！");
    showOnly(Career);
}

void OpportunityEnding::continueCareer(Session& session) {
    const GameState* game = session.game();
    if (!game) return;
    const double money = parseNumber(game->money);
    if (foundsCompany(*game)) {
        static const char* const pictures[] = {"", "pict/shiye04.p", "pict/shiye06.p", "pict/shiye01.p"};
        static const char* const captions[] = {
            "",
            "你通过多年积累人脉和资本，终于创立了自己的公司！公司规模虽然不大，但在你的悉心经营下蓬勃发展！",
            "你通过多年积累人脉和资本，终于创立了自己的公司！公司在你的努力下不断扩大规模，业绩蒸蒸日上！",
            "你通过多年积累人脉和资本，终于创立了自己的公司！在你的领导下，公司规模迅速壮大，下一步准备在创业板上市！",
        };
        const int level = tier(money);
        session.showPicture(*this, pictures[level]);
        session.showCaption(*this, captions[level]);
        showOnly(Company);
    } else if (parseNumber(game->shiye) > Catalogue::get().ending.shiyeBar) {
        session.showPicture(*this, "pict/shiye03.p");
        session.showCaption(*this, "你现有的资金或人脉关系还未达到创业一举成功的条件，继续努力奋斗吧！");
        showOnly(Leave);
    } else {
        session.showPicture(*this, "pict/shiye03.p");
        session.showCaption(*this, "你的事业机遇指数还不够，继续努力奋斗吧！");
        showOnly(Leave);
    }
}

void OpportunityEnding::continueCompany(Session& session) {
    static const char* const pictures[] = {"pict/shiye05.p", "pict/shiye05.p", "pict/shiye07.p", "pict/shiye02.p"};
    const GameState* game = session.game();
    const int level = game ? tier(parseNumber(game->money)) : 0;
    session.showPicture(*this, pictures[level]);
    session.showCaption(*this, "合理规划，激情奋斗，创造了你真正的锦年，希望你在三十岁以后的白金岁月里，事业更加辉煌腾达！");
    showOnly(Leave);
}

void OpportunityEnding::leave(Session& session) {
    EndingScreen::openFor(session, Variant::Male);
    session.close(screenId(Variant::Male, ScreenRole::Main));
    session.close(id());
}

void OpportunityEnding::showOnly(int index) {
    for (int i = 0; i < 4; ++i) controls()[static_cast<std::size_t>(i)].visible = i == index;
}

int OpportunityEnding::tier(double money) {
    if (money > 20000000) return 3;
    if (money > 10000000) return 2;
    if (money > 5000000) return 1;
    return 0;
}

}  // namespace qingwu
