#include "core/GameGlobals.h"

#include "core/CoreKeys.h"

namespace game {

// Moves of every weapon kind below the top grade.
const std::array<std::string_view, 78> GameGlobals::drawPoolA = {
    "疾风剑法_5",    // ZS_JFJF
    "三绝剑法_5",    // ZS_SJJF
    "苍云剑法_5",    // ZS_CYJF
    "紫萍剑法_5",    // ZS_ZPJF
    "流年剑诀_5",    // ZS_LNJJ
    "寒烟迷剑_5",    // ZS_HYMJ
    "天云二式_5",    // ZS_TYES
    "太一三清剑_5",  // ZS_TYSQJ
    "九阳流光剑_5",  // ZS_JYLGJ
    "逍遥七剑_5",    // ZS_XYQJ
    "剑仙九霆_5",    // ZS_JXJT
    "落雨如织剑_5",  // ZS_LYRZJ
    "天元九剑_5",    // ZS_TYJJ
    "吐纳剑法_5",    // ZS_TNJF
    "断梦神剑_5",    // ZS_DMSJ
    "追魄十方剑_5",  // ZS_ZPSFJ
    "孤雁穿秋破_5",  // ZS_GYCQP
    "天罗紫霞剑_5",  // ZS_TLZXJ
    "游仙踪影_5",    // ZS_YXZY
    "归元二式_5",    // ZS_GYES
    "玄阴劲势_5",    // ZS_XYJS
    "青云流火_5",    // ZS_QYLH
    "银河落石_5",    // ZS_YHLS
    "御燕飘雪_5",    // ZS_YYPX
    "一线惊天_5",    // ZS_YXJT
    "飞燕踏雪_5",    // ZS_FYTX
    "百叶归尘_5",    // ZS_BYGC
    "碎冰九斩_5",    // ZS_SBJZ
    "金刚拳_5",      // ZS_JGQ
    "七劲拳_5",      // ZS_QJQ
    "通背拳_5",      // ZS_TBQ
    "黑煞拳_5",      // ZS_HSQ
    "醉拳_5",        // ZS_ZuiQuan
    "火虎神拳_5",    // ZS_HHSQ
    "沧月拳_5",      // ZS_CYQ
    "开阳明光拳_5",  // ZS_KYMGQ
    "鹤影爪_5",      // ZS_HYZ
    "灵猿爪_5",      // ZS_LYZ
    "孤影掌_5",      // ZS_GYZ
    "阴毒爪_5",      // ZS_YDZ
    "千毒爪_5",      // ZS_QDZ
    "枯叶旋掌_5",    // ZS_KYXZ
    "霜月神掌_5",    // ZS_SYSZ
    "暮雨散掌_5",    // ZS_MYSZ
    "破魔流星掌_5",  // ZS_PMLXZ
    "十方沧雨掌_5",  // ZS_SFCYZ
    "千叠连绵掌_5",  // ZS_QDLMZ
    "旋风箭_5",      // ZS_XFJ
    "穿天神箭_5",    // ZS_CDSJ
    "流光箭_5",      // ZS_LGJ
    "月影箭_5",      // ZS_YYJ
    "追魂箭_5",      // ZS_ZHJ
    "穿空一箭_5",    // ZS_CKYJ
    "惊鸣神箭_5",    // ZS_JMSJ
    "破晓流风箭_5",  // ZS_PXLFJ
    "七星追月_5",    // ZS_QXZY
    "风云千落_5",    // ZS_FYQL
    "旋风斩_5",      // ZS_XFZ
    "裂空斩_5",      // ZS_LKZ
    "烈光斩_5",      // ZS_LGZ
    "烈光神魔斩_5",  // ZS_LGSMZ
    "霸风魔斩_5",    // ZS_BFMZ
    "天绝神刀_5",    // ZS_TJSD
    "烈火连斩_5",    // ZS_LHLZ
    "虎威九斩_5",    // ZS_HWJZ
    "破军沧云斩_5",  // ZS_PJCYZ
    "苍鹰枪法_5",    // ZS_CYQF
    "烈焰枪法_5",    // ZS_LYQF
    "贯日枪法_5",    // ZS_GRQF
    "九霄魔枪_5",    // ZS_JXMQ
    "旋风枪法_5",    // ZS_XFQF
    "梨花枪法_5",    // ZS_LHQF
    "日月神枪_5",    // ZS_RYSQ
    "断念魔枪诀_5",  // ZS_DNMQQ
    "龙魂破阵枪_5",  // ZS_LHPZQ
    "寒星飞镖_5",    // ZS_HXBJ
    "满天花雨_5",    // ZS_MTHY
    "玄机神算术_5",  // ZS_XJSSS
};

// Inner arts.
const std::array<std::string_view, 42> GameGlobals::drawPoolB = {
    "魔刀咒_5",      // SXF_MDZ
    "混天诀_5",      // SXF_HTJ
    "清风诀_5",      // SXF_QFJ
    "青龙心经_5",    // SXF_QLXJ
    "飘云身法_5",    // SXF_PYSF
    "冥符咒_5",      // SXF_MFZ
    "金刚护劲_5",    // SXF_JGHJ
    "沧溟心法_5",    // SXF_CMXF
    "护心罩_5",      // SXF_HXZ
    "混元心法_5",    // SXF_HYXF
    "乾坤护体术_5",  // SXF_QQHTS
    "赤霞道法_5",    // SXF_CXDF
    "天玄心法_5",    // SXF_TXXF
    "凤翔诀_5",      // SXF_FXJ
    "御物_5",        // SXF_YW
    "迷影身法_5",    // SXF_MYSF
    "阴阳秘术_5",    // SXF_YYMS
    "吸星咒_5",      // SXF_XXZ
    "明玉金刚_5",    // SXF_MYJG
    "明玉法身_5",    // SXF_MYFS
    "玄风逆神诀_5",  // SXF_XFNSJ
    "逍遥流星功_5",  // SXF_XYLXG
    "天音护阵_5",    // SXF_TYHZ
    "龙魂擎天_5",    // SXF_LHQT
    "天罡金钟_5",    // SXF_TGJZ
    "明玉神功_5",    // SXF_MYSG
    "移魂术_5",      // SXF_YHS
    "云龙息_5",      // SXF_YLX
    "化血术_5",      // SXF_HXS
    "炼狱气法_5",    // SXF_LYQF
    "紫阳护体_5",    // SXF_ZYHT
    "轮回炼劲_5",    // SXF_LHLJ
    "无上真气_5",    // SXF_WSZQ
    "太凝神_5",      // SXF_TNS
    "铁体桩_5",      // SXF_TTZ
    "沧月剑意_5",    // SXF_CYJY
    "淬毒_5",        // SXF_CuiDu
    "驭毒咒_5",      // SXF_YDZ
    "狂杀天书_5",    // SXF_KSTS
    "乾坤逆转_5",    // SXF_QKNZ
    "万剑之意_5",    // SXF_WJZY
    "夜行_5",        // SXF_YeXing
};

std::string GameGlobals::StripNamePrefix(const std::string& id) {
  const std::string_view prefix = CoreKeys::kUnitNamePrefix;
  if (id.size() >= prefix.size() && std::string_view(id).substr(0, prefix.size()) == prefix) {
    return id.substr(prefix.size());
  }
  if (id == CoreKeys::kRunLeaderId) return std::string(CoreKeys::kRunLeaderName);
  return id;
}

std::string GameGlobals::ShownName(const std::string& label, const std::string& id) {
  return label.empty() ? StripNamePrefix(id) : label;
}

std::string_view GameGlobals::PoolEntryName(std::string_view entry) { return entry.substr(0, entry.find('_')); }

void GameGlobals::ResetFlags() {
  storyRunning = false;
  sceneBusy = false;
  battleType = BattleType::Normal;
  pendingBattleKind = MsgCenter::Type::None;
  deployCheck = true;
  listedChannel = false;
  treasureUpgradeOn = true;
  profileIdShown = true;
  yunshuType = YunshuType::None;
  tripleGain = false;
  specialNpcsAllowed = false;
  cityClickLock = false;
  adOffered = false;
}

}  // namespace game
