#include "session/PathScreen.h"

#include <array>

#include "core/VariantProfile.h"
#include "session/PathConfirmScreen.h"
#include "session/Session.h"

namespace qingwu {

namespace {

constexpr std::array<CareerPath, 5> kPaths{{
    {"找工作", "pict/lu1.p",
     "    因为没有工作经验，所以在如洪水泛滥般的人才市场中，你感觉如同一片树叶，随着洪流被抛上沉下。在你投了N份简历之后，终于有公司相中了你。",
     {}, {}},
    {"自己创业", "pict/lu2.p",
     "    古爷爷教导我们，要自力更生，艰苦创业。所以你想从家里借点钱，开一家服装店，开始自己的小店经营。",
     "老爸老妈说俺还没有经商的头脑和经验，还是先在外历练历练吧！",
     "俺家穷啊，老爸老妈说俺又没有经商的头脑和经验，唉碰了一鼻子的灰！"},
    {"考 研", "pict/lu3.p",
     "    考研可以延缓就业，提高自己的文凭等级。但考研大军千军万马，没有金钢钻，哪敢揽瓷器活？你确认要考研究生吗？",
     "林小川唱的好：“我没那种命啦！”", "林小川唱的好：“我没那种命啦！”"},
    {"考公务员", "pict/lu4.p",
     "    近两年参加公务员考试的人数猛增，出现上万人竞聘一个岗位的情形，可见其诱惑力。你确认要参与吗？",
     "笔试通过了，可是在面试时莫名其妙的栽了！", "笔试通过了，可是在面试时莫名其妙的栽了！"},
    {"出 国", "pict/lu5.p",
     "    出国啦，出国啦，哈哈！因为你没有钱，望着GRE考试你又望而却步，所以你只有找中介公司出国务工咯！",
     "受骗啦！受骗啦！出国劳务中介公司介绍我去伊拉克！差点没有被绑架呀！",
     "受骗啦！受骗啦！出国劳务中介公司介绍我去伊拉克！差点没有被绑架呀！"},
}};

}  // namespace

std::span<const CareerPath> careerPaths() { return kPaths; }

PathScreen::PathScreen(Variant variant)
    : Screen(screenId(variant, ScreenRole::Path), variant, "青梧志", false) {
    for (std::size_t i = 0; i < kPaths.size(); ++i)
        addButton(std::string(kPaths[i].button),
                  [this, i](Session& s) { choosePath(s, static_cast<int>(i)); });
}

void PathScreen::choosePath(Session& session, int path) {
    // The confirmation is a dialog of this screen: the path choice waits until it closes.
    session.setEnabled(*this, false);
    auto& confirm = session.openScreen<PathConfirmScreen>(variant(), path);
    const CareerPath& chosen = kPaths[static_cast<std::size_t>(path)];
    session.showPicture(confirm, std::string(chosen.picture));
    session.showText(confirm, std::string(chosen.confirmation));
}

}  // namespace qingwu
