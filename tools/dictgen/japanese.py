"""Japanese forms and scripts: the past, comparative and superlative of an
edited meaning, and the code page 932 bytes a record holds."""

SEPARATOR = "、"

I_ROW = set("いきぎしじちぢにひびぴみりゐ")
E_ROW = set("えけげせぜてでねへべぺめれゑ")
A_U_O_ROW = set("あかがさざただなはばぱまやらわうくぐすずつづぬふぶぷむゆるおこごそぞとどのほぼぽもよろを")
# Verbs in -iru or -eru written in kana that are of the other class (帰る,
# 入る, 蹴る, 知る, 減る, 混じる, ひねる) take った; かえる, いる, きる and ねる
# may be either and get no past made for them.
GODAN_IRU_ERU_ENDINGS = ("しゃべる", "すべる", "はいる", "まいる", "ねじる", "いじる", "かじる", "ひねる",
                         "つねる", "うねる", "ののしる", "混じる", "あせる", "はしる", "かぎる", "にぎる",
                         "しげる", "ちぎる")
GODAN_IRU_ERU_WORDS = ("ける", "しる", "へる", "ちる", "てる")
EITHER_CLASS_WORDS = ("かえる", "いる", "きる", "ねる", "える")
# A kanji alone before る: most such verbs take った (走る, 切る, 取る, 帰る);
# these few take た.
ICHIDAN_KANJI = set("見着似煮干射居寝出得経診観看鋳")
GODAN_ENDINGS = {"う": "った", "つ": "った", "る": "った", "む": "んだ", "ぶ": "んだ", "ぬ": "んだ",
                 "く": "いた", "ぐ": "いだ", "す": "した"}
# The last kana of a Japanese verb in its dictionary form.
VERB_ENDINGS = set("うくぐすずつぬふぶぷむゆる")


def is_kana(ch):
    return "\u3041" <= ch <= "\u309f"


def is_katakana_word(text):
    return all("\u30a0" <= c <= "\u30ff" for c in text)


def is_kanji(ch):
    return "\u4e00" <= ch <= "\u9fff" or "\u3400" <= ch <= "\u4dbf" or "\uf900" <= ch <= "\ufaff"


def past_of_verb(text):
    """The Japanese past form of a verb in its dictionary form, or None
    when it cannot be made with confidence."""
    for suru, shita in (("する", "した"), ("来る", "来た"), ("くる", "きた")):
        if text.endswith(suru):
            return text[: -len(suru)] + shita
    if text.endswith(("行く", "いく")):
        return text[:-1] + "った"
    if text.endswith("ない") and len(text) > 2:
        return text[:-1] + "かった"  # a verb in the negative: 合わない -> 合わなかった
    if len(text) < 2:
        return None
    last, before = text[-1], text[-2]
    if last == "る":
        if text.endswith(GODAN_IRU_ERU_ENDINGS) or text in GODAN_IRU_ERU_WORDS:
            return text[:-1] + "った"
        if text in EITHER_CLASS_WORDS or text.endswith("かえる"):
            return None
        if is_kanji(before):
            if before in ICHIDAN_KANJI:
                return text[:-1] + "た"
            return text[:-1] + "った"
        if before in I_ROW or before in E_ROW:
            return text[:-1] + "た"
        if before in A_U_O_ROW:
            return text[:-1] + "った"
        return None
    if last in GODAN_ENDINGS and (is_kana(before) or is_kanji(before)):
        return text[:-1] + GODAN_ENDINGS[last]
    return None


def past_meaning(items):
    """The verb items in their past form; None when none has one
    (ひしゃく is no verb, and 速い has no past as a verb)."""
    out = []
    for item in items:
        past = past_of_verb(item) if is_verb(item) else None
        if past is not None and past not in out:
            out.append(past)
    return out or None


# The endings of an adjective that has a comparative: 大きい, 静かな, 疲れた.
GRADABLE_ENDINGS = ("い", "な", "た")
COMPARATIVE = "より"
SUPERLATIVE = "最も"
# A-row and e-row kana before ない: a verb in the negative (口のきけない,
# 意見が合わない), a state that has no degrees; these adjectives only look so.
NEGATIVE_STEMS = set("あかがさざただなはばぱまやらわえけげせぜてでねへべぺめれ")
ADJECTIVES_IN_NAI = ("つまらない", "くだらない", "情けない", "だらしない", "あっけない", "そっけない", "少ない")


def is_gradable(item):
    """An adjective item that has degrees: 大きい, 静かな, 疲れた; never a
    pattern (～に似た), a clause with its object or subject (口をきかない),
    or a verb in the negative (口のきけない)."""
    if not item.endswith(GRADABLE_ENDINGS) or item.startswith("～") or "を" in item or "が" in item:
        return False
    if item.endswith("ない") and len(item) > 2 and item[-3] in NEGATIVE_STEMS:
        return item.endswith(ADJECTIVES_IN_NAI)
    return True


def is_verb(item):
    """A verb item in its dictionary form: a u-row kana or する at its end
    (～に頼る, 体系化する), or in the negative (意見が合わない)."""
    return len(item) >= 2 and (item[-1] in VERB_ENDINGS or item.endswith("ない"))


def graded_meaning(items, degree):
    """The comparative (より大きい) or superlative (最も大きい) of an
    adjective's items that have degrees; None when the first, its main
    sense, has none (木製の, 口をきかない)."""
    if not items or not is_gradable(items[0]):
        return None
    prefix = COMPARATIVE if degree == "comparative" else SUPERLATIVE
    return [prefix + i for i in items if is_gradable(i)]


def to_cp932(text):
    return text.encode("cp932")


def join_meaning(items, limit):
    """The items joined with "、", as many whole ones as fit in limit bytes."""
    out = b""
    sep = to_cp932(SEPARATOR)
    for t in items:
        piece = to_cp932(t)
        candidate = piece if not out else out + sep + piece
        if len(candidate) <= limit:
            out = candidate
        elif not out:
            out = cut_cp932(piece, limit)
            break
        else:
            break
    return out


def cut_cp932(data, limit):
    """At most limit bytes, never ending inside a two-byte character."""
    out, i = b"", 0
    while i < len(data):
        width = 2 if (0x81 <= data[i] <= 0x9F or 0xE0 <= data[i] <= 0xFC) else 1
        if i + width > limit:
            break
        out += data[i:i + width]
        i += width
    return out
