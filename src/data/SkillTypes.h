#pragma once

// Enumerations and callback types shared by skills, units, items and the battle.

#include <functional>
#include <memory>
#include <string>

namespace game {

// Weapon kind of a skill, a unit's weapon and items. Values are stored: never reorder.
enum class SkillEnum : int {
  Normal = 0,
  TeShuJinZhan = 1,
  Jian = 2,
  Dao = 3,
  HuWan = 4,
  ShouTao = 5,
  Qiang = 6,
  Nu = 7,
  Aq = 8,
  JJD = 9,
  KSD = 10,
  SBJ = 11,
  FSD = 12,
  SYD = 13,
  QFJ = 14,
  LHB = 15,
  HJJ = 16,
  YA = 17,
};

enum class SkillClassType : int {
  ZS = 0,   // move: cast when charged, gains experience when used
  SXF = 1,  // inner art: passive effects in battle
  ZY = 2,   // stat-bonus art: grants bonuses to the player's unit per level
};

// The skill identities, numbered from 0 in this fixed order (saved and compared by number).
enum class TJEnum : int {
  None = 0,
  ZS_JFJF,
  ZS_SJJF,
  ZS_CYJF,
  ZS_ZPJF,
  ZS_LNJJ,
  ZS_HYMJ,
  ZS_TYES,
  ZS_TYSQJ,
  ZS_JYLGJ,
  ZS_XYQJ,
  ZS_JXJT,
  ZS_LYRZJ,
  ZS_TYJJ,
  ZS_TNJF,
  ZS_DMSJ,
  ZS_ZPSFJ,
  ZS_GYCQP,
  ZS_TLZXJ,
  ZS_YXZY,
  ZS_GYES,
  ZS_XYJS,
  ZS_QYLH,
  ZS_YHLS,
  ZS_YYPX,
  ZS_YXJT,
  ZS_FYTX,
  ZS_BYGC,
  ZS_SBJZ,
  ZS_JGQ,
  ZS_QJQ,
  ZS_TBQ,
  ZS_HSQ,
  ZS_ZuiQuan,
  ZS_HHSQ,
  ZS_CYQ,
  ZS_KYMGQ,
  ZS_BSSMQ,
  ZS_HYZ,
  ZS_LYZ,
  ZS_GYZ,
  ZS_YDZ,
  ZS_QDZ,
  ZS_KYXZ,
  ZS_SYSZ,
  ZS_MYSZ,
  ZS_PMLXZ,
  ZS_SFCYZ,
  ZS_WXPMZ,
  ZS_CHJLZ,
  ZS_QDLMZ,
  ZS_XFJ,
  ZS_CDSJ,
  ZS_LGJ,
  ZS_YYJ,
  ZS_ZHJ,
  ZS_CKYJ,
  ZS_JMSJ,
  ZS_PXLFJ,
  ZS_QXZY,
  ZS_FYQL,
  ZS_XFZ,
  ZS_LKZ,
  ZS_LGZ,
  ZS_LGSMZ,
  ZS_BFMZ,
  ZS_TJSD,
  ZS_LHLZ,
  ZS_HWJZ,
  ZS_PJCYZ,
  ZS_CYQF,
  ZS_LYQF,
  ZS_GRQF,
  ZS_JXMQ,
  ZS_XFQF,
  ZS_LHQF,
  ZS_RYSQ,
  ZS_DNMQQ,
  ZS_LHPZQ,
  ZS_HXBJ,
  ZS_MTHY,
  // 81
  SXF_MDZ,
  SXF_HTJ,
  SXF_QFJ,
  SXF_QLXJ,
  SXF_PYSF,
  SXF_CYZQ,
  SXF_MFZ,
  SXF_JGHJ,
  SXF_CMXF,
  SXF_HXZ,
  SXF_HYXF,
  SXF_QQHTS,
  SXF_CXDF,
  SXF_TXXF,
  SXF_FXJ,
  SXF_YW,
  SXF_MYSF,
  SXF_YYMS,
  SXF_XXZ,
  SXF_MYJG,
  SXF_MYFS,
  SXF_XFNSJ,
  SXF_XYLXG,
  SXF_TYHZ,
  SXF_LHQT,
  SXF_TGJZ,
  SXF_MYSG,
  // 108
  ZS_XJSSS,
  // 109
  SXF_YHS,
  SXF_YLX,
  SXF_HXS,
  SXF_LYQF,
  SXF_ZYHT,
  SXF_LHLJ,
  SXF_WSZQ,
  SXF_SiLie,
  SXF_TNS,
  SXF_TTZ,
  // 119
  ZS_ATQX,
  // 120
  SXF_LHSQ,
  SXF_CYJY,
  SXF_KuangBao,
  SXF_BaoZou,
  SXF_BaoLie,
  SXF_CuiDu,
  SXF_YDZ,
  SXF_KSTS,
  SXF_QKNZ,
  SXF_WJZY,
  SXF_BHDJ,
  SXF_ShiXue,
  SXF_YeXing,
  SXF_CJGJ,
  SXF_KongLie,
  SXF_FTGQ,
  SXF_BYZQ,
  SXF_BJZQ,
  SXF_QYGQ,
  SXF_JXMG,
  SXF_YXSG,
  SXF_WXXG,
  SXF_Xing,
  SXF_Mie,
  // 144
  ZY_FTZJ,
  ZY_ZJXJ,
  ZY_ZYZJ,
  ZY_CLZJ,
  ZY_KSXJ,
  ZY_JXXJ,
  ZY_PHXJ,
  ZY_FYZJ,
  ZY_ZPZJ,
  ZY_YLXJ,
  ZY_LYXJ,
  ZY_MXXJ,
  ZY_GCXJ,
  ZY_JYZJ,
  ZY_ZJZJ,
};

inline constexpr int kTJEnumCount = 159;
static_assert(static_cast<int>(TJEnum::ZS_MTHY) == 80);
static_assert(static_cast<int>(TJEnum::SXF_MYSG) == 107);
static_assert(static_cast<int>(TJEnum::ZS_XJSSS) == 108);
static_assert(static_cast<int>(TJEnum::SXF_TTZ) == 118);
static_assert(static_cast<int>(TJEnum::ZS_ATQX) == 119);
static_assert(static_cast<int>(TJEnum::SXF_Mie) == 143);
static_assert(static_cast<int>(TJEnum::ZY_ZJZJ) == kTJEnumCount - 1);

// One value hook of a skill. Null means "no callback"; a non-null callback object may be
// shared by many skills (constant hooks are), so it is immutable.
using IntReturnDlg = std::shared_ptr<const std::function<int()>>;
// A skill's description callback.
using StringReturnDlg = std::shared_ptr<const std::function<std::string()>>;

}  // namespace game
